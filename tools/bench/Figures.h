#pragma once

// What the benchmark's measurements share: how a figure is printed, beside its target and the machine's load, and
// how memory and time are read.
#include "engine/render/PictureHold.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace Bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A line of /proc/self/status in MiB, such as "VmRSS" (resident now) or "VmHWM" (resident at its highest).
inline double ResidentMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024;
    return 0;
}

inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<size_t>(std::llround(fraction * static_cast<double>(samples.size() - 1)));
    return samples[index];
}

/// The machine's load over the last minute, as the system counts it: the processes that run or wait to.
inline double GetLoad() {
    std::ifstream file("/proc/loadavg");
    double load = 0;
    file >> load;
    return load;
}

inline double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// What the main thread has used so far: its processor time, the pages that the system had to map for it, and what
/// making the device's copies of pictures took of it.
struct ThreadUse {
    double Processor = 0;
    long Faults = 0;
    Engine::TextureUploads Uploads;
    /// The pictures held back so far while a new screen's pictures were made ready.
    int Held = 0;

    static ThreadUse Now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return {static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_nsec) / 1e6,
                usage.ru_minflt + usage.ru_majflt, Engine::Texture::CountUploads(), Engine::PictureHold::CountHeld()};
    }
};

/// What one frame cost the main thread: the clock's time, the processor's, and the pages that the system mapped for
/// it, where a frame that waits on the system rather than computes shows; and of it, the pictures handed to the device.
struct FrameCost {
    double Whole = 0;
    double Processor = 0;
    long Faults = 0;
    Engine::TextureUploads Uploads;
    /// Whether its picture was held back, the one before it staying on the screen.
    bool IsHeld = false;
    /// When it ended, on the clock that the system's profilers can be told to use (CLOCK_MONOTONIC).
    Clock::time_point Ended;

    static FrameCost Between(double whole, const ThreadUse& before, const ThreadUse& after) {
        return {whole,
                after.Processor - before.Processor,
                after.Faults - before.Faults,
                {after.Uploads.Count - before.Uploads.Count, after.Uploads.Bytes - before.Uploads.Bytes,
                 after.Uploads.Milliseconds - before.Uploads.Milliseconds,
                 after.Uploads.ClockMilliseconds - before.Uploads.ClockMilliseconds},
                after.Held > before.Held,
                Clock::now()};
    }

    std::string Describe() const {
        return fmt::format("{:.1f} ms of the main thread's processor time, {} pages mapped; {} pictures handed to the "
                           "device, {:.1f} MiB, in {:.1f} ms of processor and {:.1f} ms of the clock",
                           Processor, Faults, Uploads.Count, static_cast<double>(Uploads.Bytes) / (1024.0 * 1024.0),
                           Uploads.Milliseconds, Uploads.ClockMilliseconds) +
               (IsHeld ? "; its picture held back" : "");
    }
};

/// One figure on a line: its name, its value (always at the same columns, where the run script reads it), its unit,
/// the target it is held to, and the load of the machine when it was taken.
inline void Print(const std::string& figure, double value, const std::string& unit, const std::string& target = "") {
    std::cout << fmt::format("{:<66} {:>9.2f} {:<10} {:<18} load {:.1f}", figure, value, unit,
                             target.empty() ? "" : "target " + target, GetLoad())
              << std::endl;
}

}
