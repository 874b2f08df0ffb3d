#pragma once

// What the benchmark's measurements share: how a figure is printed, beside its target and the machine's load, and
// how memory and time are read.
#include <fmt/format.h>
#include <sys/resource.h>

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

/// One figure on a line: its name, its value (always at the same columns, where the run script reads it), its unit,
/// the target it is held to, and the load of the machine when it was taken.
inline void Print(const std::string& figure, double value, const std::string& unit, const std::string& target = "") {
    std::cout << fmt::format("{:<66} {:>9.2f} {:<10} {:<18} load {:.1f}", figure, value, unit,
                             target.empty() ? "" : "target " + target, GetLoad())
              << std::endl;
}

}
