/*
 * Finds the frame in which the process held the most memory and describes what held it.
 * `AfterFrame` reads the system's high-water mark and restarts it, so each reading covers just the
 * time since the previous one. Two records are kept, one for the current part of the run and one
 * for the whole; `TakePart` hands over the first and starts it again. The description combines
 * figures from the kernel, the heap and the engine's textures.
 */
#include "MemoryPeak.h"

#include "engine/render/PictureDecoding.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace Bench {

namespace {

constexpr double MIB = 1024.0 * 1024.0;

/// The lines of /proc/self/status that tell the resident memory, in MiB.
struct Resident {
    double Highest = 0;
    double Now = 0;
    double Anonymous = 0;
    double Files = 0;
    double Shared = 0;

    // Matches each line against the wanted names, colon included, and stores the number through a
    // member pointer. The kernel counts in kB, so a `VmRSS:` of 204800 becomes 200. A line that is
    // absent leaves its field at 0.
    static Resident Read() {
        Resident resident;
        std::ifstream status("/proc/self/status");
        const std::pair<const char*, double Resident::*> fields[] = {{"VmHWM:", &Resident::Highest},
                                                                     {"VmRSS:", &Resident::Now},
                                                                     {"RssAnon:", &Resident::Anonymous},
                                                                     {"RssFile:", &Resident::Files},
                                                                     {"RssShmem:", &Resident::Shared}};
        for (std::string line; std::getline(status, line);)
            for (const auto& [name, field] : fields)
                if (line.starts_with(name))
                    resident.*field = std::strtod(line.c_str() + std::char_traits<char>::length(name), nullptr) / 1024;
        return resident;
    }
};

/// Starts the system's count of the highest resident memory again from what is resident now.
void ResetHighest() { std::ofstream("/proc/self/clear_refs") << "5"; }

/// The screen that a picture file belongs to, by its folder: "SpriteAtlas/MainMenu" for the menu's atlas.
std::string GetGroup(const Engine::TextureMemory& texture) {
    // Tested before the file name, so a texture that the game draws into lands here even if it has
    // one.
    if (texture.IsDrawnInto) return "drawn into by the game";
    if (texture.File.empty()) return "made or changed by the game";
    // The last such folder counts, in case the path to the program contains another; 11 is the
    // length of the searched text.
    const size_t resources = texture.File.rfind("/resources/");
    const std::string_view inside = resources == std::string::npos
                                        ? std::string_view(texture.File)
                                        : std::string_view(texture.File).substr(resources + 11);
    // Cuts before the second slash: `SpriteAtlas/MainMenu/page.png` gives `SpriteAtlas/MainMenu`.
    // With fewer than two slashes `second` is `npos` and the whole remaining path becomes the
    // group.
    const size_t first = inside.find('/');
    const size_t second = first == std::string::npos ? first : inside.find('/', first + 1);
    return std::string(inside.substr(0, second));
}

// Tells the state at the time of the call, which may be well below the peak: memory taken and
// given back within the frame shows only in `Highest`, which the caller prints.
std::string DescribeResident(const Resident& resident) {
    // Read first, before the lists and texts built below add to the heap.
    const struct mallinfo2 heap = mallinfo2();
    const std::vector<Engine::TextureMemory> textures = Engine::Texture::CountMemory();
    struct Group {
        double Device = 0;
        double Held = 0;
        int Count = 0;
    };
    std::map<std::string, Group> groups;
    Group all;
    for (const Engine::TextureMemory& texture : textures) {
        // Textures that hold no memory are left out of the counts as well as the sums.
        if (texture.DeviceBytes == 0 && texture.HeldBytes == 0) continue;
        // Adds each texture to its group and to the total in one pass. Entries of a `std::map`
        // stay where they are, so the pointer holds.
        for (Group* group : {&groups[GetGroup(texture)], &all}) {
            group->Device += static_cast<double>(texture.DeviceBytes) / MIB;
            group->Held += static_cast<double>(texture.HeldBytes) / MIB;
            ++group->Count;
        }
    }
    std::vector<std::pair<std::string, Group>> largest(groups.begin(), groups.end());
    // Ranks by both kinds of memory together: 30 MiB on the device with 5 kept comes before 20
    // with 14.
    std::ranges::sort(largest, std::greater{},
                      [](const auto& group) { return group.second.Device + group.second.Held; });
    std::string text = fmt::format(
        "  at the end of that frame {:.1f} MiB resident: {:.1f} anonymous, {:.1f} of files, {:.1f} shared\n"
        "  heap: {:.1f} MiB in use in its pools, {:.1f} in blocks mapped apart, {:.1f} free and kept\n"
        "  pictures: {:.1f} MiB of device copies, {:.1f} of pixels kept beside them, {} textures; {:.1f} decoded and "
        "waiting for their first draw, {} being decoded; {} drawing programs compiled\n",
        resident.Now, resident.Anonymous, resident.Files, resident.Shared, static_cast<double>(heap.uordblks) / MIB,
        static_cast<double>(heap.hblkhd) / MIB, static_cast<double>(heap.fordblks) / MIB, all.Device, all.Held,
        all.Count, static_cast<double>(Engine::PictureDecoding::CountWaitingBytes()) / MIB,
        Engine::PictureDecoding::CountInFlight(), Engine::Shader::CountPrograms());
    // Limits the lines, not the totals above, which include the groups that are not shown.
    constexpr size_t SHOWN_GROUPS = 10;
    for (size_t index = 0; index < std::min(largest.size(), SHOWN_GROUPS); ++index) {
        const auto& [name, group] = largest[index];
        text += fmt::format("    {:<36} {:6.1f} MiB on the device, {:5.1f} kept, {:3} textures\n", name, group.Device,
                            group.Held, group.Count);
    }
    return text;
}

}

// Drops any earlier peak, such as one from loading, so that it is not charged to the first frame.
MemoryPeak::MemoryPeak() { ResetHighest(); }

// Call it once after every frame; a skipped call would merge two frames into one reading.
// `getPlace` is called only when the frame sets a new peak for the part, so ordinary frames do not
// pay for the text.
void MemoryPeak::AfterFrame(const std::function<std::string()>& getPlace) {
    const Resident resident = Resident::Read();
    // Restarts the count before the description is built, whose own allocations thus fall into the
    // next reading.
    ResetHighest();
    if (resident.Highest <= m_PartPeakMiB) return;
    m_PartPeakMiB = resident.Highest;
    m_PartDescription = fmt::format("{:.1f} MiB at its highest, within a frame of {}\n", m_PartPeakMiB, getPlace()) +
                        DescribeResident(resident);
    // A part's peak need not be the run's: after a peak of 400 MiB, a new part whose highest is
    // 300 gets its own description and leaves the one for the run alone.
    if (resident.Highest <= m_PeakMiB) return;
    m_PeakMiB = resident.Highest;
    m_Description = "The peak: " + m_PartDescription;
}

// Neither restarts the count nor touches the two records, so it can be called between frames.
std::string MemoryPeak::DescribeNow() { return DescribeResident(Resident::Read()); }

std::string MemoryPeak::TakePart() {
    // From 0, the next frame sets a new peak whatever its size. The run's peak is kept. Without a
    // frame since the last call, the returned text is empty.
    m_PartPeakMiB = 0;
    return std::exchange(m_PartDescription, "");
}

}
