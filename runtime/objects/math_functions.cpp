#include "runtime/objects/math_functions.h"

#include <chrono>
#include <cmath>

namespace rt {
namespace {

// Truncation toward zero; NaN and values outside the 32-bit range give
// INT32_MIN, the x87's "integer indefinite" that compiled code has always
// received for them.
int32_t truncate_to_int(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(x);
}

int32_t g_seed = 0; // 0 until the first call of rnd
SeedClock g_seed_clock = nullptr;

int32_t clock_seed() {
    if (g_seed_clock)
        return static_cast<int32_t>(g_seed_clock());
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

} // namespace

void set_rnd_seed_clock(SeedClock clock) {
    g_seed_clock = clock;
}

void seed_rnd(int32_t seed) {
    seed &= 0x7FFFFFFF;
    g_seed = seed == 0 || seed == 0x7FFFFFFF ? 1 : seed;
}

int32_t next_minimal_standard(int32_t seed) {
    constexpr int32_t a = 16807;
    constexpr int32_t m = 2147483647;
    constexpr int32_t q = m / a; // 127773
    constexpr int32_t r = m % a; // 2836
    const int32_t next = a * (seed % q) - r * (seed / q);
    return next > 0 ? next : next + m;
}

} // namespace rt

extern "C" {

int32_t FPToInt(double x) {
    return rt::truncate_to_int(x);
}
int32_t SingleToInt(float x) {
    return rt::truncate_to_int(x);
}
double IntToFP(int32_t value) {
    return value;
}
double RuntimeRound(double x) {
    return std::floor(x + 0.5);
}
double RuntimeAbs(double x) {
    return x < 0 ? -x : x;
}
double RuntimeMax(double a, double b) {
    return a > b ? a : b;
}
double RuntimeMin(double a, double b) {
    return a < b ? a : b;
}
double RuntimeSqrt(double x) {
    return std::sqrt(x);
}
double RuntimeSin(double x) {
    return std::sin(x);
}
double RuntimeCos(double x) {
    return std::cos(x);
}
double RuntimeTan(double x) {
    return std::tan(x);
}
double RuntimeATan(double x) {
    return std::atan(x);
}
double RuntimeATan2(double y, double x) {
    return std::atan2(y, x);
}
double RuntimeASin(double x) {
    return std::asin(x);
}
double RuntimeACos(double x) {
    return std::acos(x);
}
double RuntimeExp(double x) {
    return std::exp(x);
}
double RuntimeLog(double x) {
    return std::log(x);
}
double RuntimePow(double x, double y) {
    return std::pow(x, y);
}
double RuntimeCeil(double x) {
    return std::ceil(x);
}
double RuntimeFloor(double x) {
    return std::floor(x);
}

// Uniform in [0, 1): the low 20 bits of the next seed of the generator, which
// is seeded from the millisecond clock on first use.
double rnd() {
    if (rt::g_seed == 0)
        rt::seed_rnd(rt::clock_seed());
    rt::g_seed = rt::next_minimal_standard(rt::g_seed);
    return (rt::g_seed & 0xFFFFF) / 1048576.0;
}

} // extern "C"
