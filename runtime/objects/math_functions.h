// Number conversions, rounding, the mathematical functions and the random
// number generator.
#pragma once

#include <cstdint>

extern "C" {
int32_t FPToInt(double x);
int32_t SingleToInt(float x);
double IntToFP(int32_t value);
double RuntimeRound(double x);
double RuntimeAbs(double x);
double RuntimeMax(double a, double b);
double RuntimeMin(double a, double b);
double RuntimeSqrt(double x);
double RuntimeSin(double x);
double RuntimeCos(double x);
double RuntimeTan(double x);
double RuntimeATan(double x);
double RuntimeATan2(double y, double x);
double RuntimeASin(double x);
double RuntimeACos(double x);
double RuntimeExp(double x);
double RuntimeLog(double x);
double RuntimePow(double x, double y);
double RuntimeCeil(double x);
double RuntimeFloor(double x);
double rnd();
}

namespace rt {

// Seeds the generator behind rnd; a seed of 0 (or below) is replaced the
// way the first call replaces a zero clock reading.
void seed_rnd(int32_t seed);

// The millisecond clock the first call of rnd takes its seed from. The
// runtime's core points it at the platform (whose clock is virtual on the
// headless backend, so that a scripted run deals the same cards every
// time); until then, and when it is set to nullptr, it is the system's
// monotonic clock.
using SeedClock = uint32_t (*)();
void set_rnd_seed_clock(SeedClock clock);

// The next seed of the minimal-standard generator:
// 16807 * seed mod (2^31 - 1), computed without overflow (Schrage).
int32_t next_minimal_standard(int32_t seed);

} // namespace rt
