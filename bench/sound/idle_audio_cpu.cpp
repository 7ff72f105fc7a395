// CPU time an idle program uses after playing a sound, on the backend the
// environment chooses (run it on sdl: `xvfb-run -a env SDL_AUDIODRIVER=...
// build/bin/idle_audio_cpu`). Two cases, each idling in wait_message for a
// few seconds with one window open:
//   open   a silent sound keeps looping, so the device stays open (what an
//          idle program with sound on cost before the idle close);
//   closed a short sound played once; the device closes two seconds later.
// Prints, per case, CPU time per second of wall time from 3 s after the
// sound started: the whole process and the threads other than the main one
// (the audio thread of the backend's device). The smaller of two runs each.
#include "platform/platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

double cpu_seconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t;
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Waits for messages until `seconds` of wall time have passed; a timer
// bounds each wait.
void idle_for(double seconds, platform::WindowId window) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    platform::set_timer(window, 1, 500);
    int messages = 0;
    while (std::chrono::steady_clock::now() < end) {
        platform::Message m = platform::wait_message();
        platform::dispatch_message(m);
        ++messages;
    }
    if (std::getenv("IDLE_AUDIO_LOG"))
        std::fprintf(stderr, "  %d messages\n", messages);
    platform::kill_timer(window, 1);
}

struct Usage {
    double process = 0;
    double other_threads = 0;
};

Usage measure(bool keep_open, platform::WindowId window) {
    std::string error;
    std::vector<uint8_t> samples(keep_open ? 2205 : 4410, keep_open ? 128 : 160);
    platform::SoundId sound = platform::sound_create(samples.data(), samples.size(), error);
    platform::sound_play(sound, keep_open);
    idle_for(3.0, window);
    double cpu = cpu_seconds();
    double main_cpu = cpu_seconds(CLOCK_THREAD_CPUTIME_ID);
    auto start = std::chrono::steady_clock::now();
    idle_for(5.0, window);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Usage used;
    used.process = (cpu_seconds() - cpu) / wall;
    used.other_threads = used.process - (cpu_seconds(CLOCK_THREAD_CPUTIME_ID) - main_cpu) / wall;
    platform::sound_stop(sound);
    platform::sound_destroy(sound);
    if (std::getenv("IDLE_AUDIO_LOG"))
        for (const std::string& line : platform::headless::take_sound_log())
            std::fprintf(stderr, "  %s\n", line.c_str());
    return used;
}

} // namespace

int main() {
    std::string error;
    if (!platform::initialize(error) || !platform::sound_device_open(error)) {
        std::fprintf(stderr, "idle_audio_cpu: %s\n", error.c_str());
        return 1;
    }
    platform::WindowSpec spec;
    spec.rect = {100, 100, 200, 100};
    spec.title = "idle";
    platform::WindowId window = platform::create_window(spec, error);
    // Each case twice, interleaved, to see the noise of the machine.
    Usage open = measure(true, window);
    Usage closed = measure(false, window);
    Usage open2 = measure(true, window);
    Usage closed2 = measure(false, window);
    auto report = [](const char* name, Usage a, Usage b) {
        std::printf("%-28s process %.2f%%  other threads %.3f%%\n", name,
                    std::min(a.process, b.process) * 100,
                    std::min(a.other_threads, b.other_threads) * 100);
    };
    std::printf("backend %s, CPU per wall second:\n",
                std::string(platform::backend_name()).c_str());
    report("device kept open", open, open2);
    report("device closed after silence", closed, closed2);
    platform::shutdown();
    return 0;
}
