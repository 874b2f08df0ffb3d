#pragma once

#include <functional>
#include <string>

namespace Bench {

/// Follows the resident memory frame by frame, by the highest that the system counted within each frame, and keeps
/// where the highest of all fell and what was resident at the end of that frame: the pictures by the screen that
/// they belong to, the heap, and the rest.
class MemoryPeak {
public:
    MemoryPeak();

    /// Call after each frame, with what tells where the game was in it.
    void AfterFrame(const std::function<std::string()>& getPlace);

    double GetPeakMiB() const { return m_PeakMiB; }
    /// Where the peak fell and what was resident, on a few lines.
    const std::string& Describe() const { return m_Description; }
    /// The same of the highest since the last call; then starts again.
    std::string TakePart();

    /// What is resident now, on a few lines, as for the peak.
    static std::string DescribeNow();

private:
    double m_PeakMiB = 0;
    std::string m_Description;
    double m_PartPeakMiB = 0;
    std::string m_PartDescription;
};

}
