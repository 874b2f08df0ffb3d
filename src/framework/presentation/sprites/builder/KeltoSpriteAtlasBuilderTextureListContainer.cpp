/*
 * Searches, edits and sorts the list of source pictures. Removal by predicate goes through
 * FindIndex and then RemoveRange, which does the bounds check. Sorting builds a key for each name
 * in which numbers are padded with zeros, so that plain string comparison puts them in numeric
 * order.
 */
#include "framework/presentation/sprites/builder/KeltoSpriteAtlasBuilderTextureListContainer.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <tuple>

namespace Kelto::Sprites::AtlasBuilder {

namespace {

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

/// The maximal runs of digits and of other characters.
std::vector<std::string> SplitIntoRuns(const std::string& name) {
    std::vector<std::string> runs;
    for (const char character : name) {
        // Starts a new run when the kind of character changes, so "frame10b" becomes "frame", "10"
        // and "b". No run is ever empty, which makes back() valid here.
        if (runs.empty() || IsDigit(runs.back().back()) != IsDigit(character)) runs.emplace_back();
        runs.back() += character;
    }
    return runs;
}

// Counts runs of letters too, so the result may exceed the longest number; that only adds more
// zeros. An empty name gives 0.
size_t LongestRun(const std::string& name) {
    size_t longest = 0;
    for (const std::string& run : SplitIntoRuns(name))
        longest = std::max(longest, run.size());
    return longest;
}

/// The name in lower case with its numbers padded to one width, so that it compares as in a dictionary.
std::string NaturalKey(const std::string& name, size_t width) {
    std::string key;
    for (std::string run : SplitIntoRuns(name)) {
        int number = 0;
        // A number too large for an int fails to convert and stays as it is written.
        if (IsDigit(run[0]) && std::from_chars(run.data(), run.data() + run.size(), number).ec == std::errc()) {
            run = std::to_string(number);
            // Leading zeros are gone by now, so the run is no longer than the original and the
            // subtraction cannot wrap, provided width is at least the name's longest run.
            run.insert(0, width - run.size(), '0');
        }
        key += run;
    }
    // The parameter is unsigned because tolower is undefined for negative values other than EOF.
    std::ranges::transform(key, key.begin(), [](unsigned char character) { return std::tolower(character); });
    return key;
}

}

bool KeltoSpriteAtlasBuilderTextureListContainer::Contains(const std::string& path) const {
    return FindIndex([&](const TextureInfo& texture) { return texture.GetTexturePath() == path; }) >= 0;
}

int KeltoSpriteAtlasBuilderTextureListContainer::FindIndex(const Predicate& predicate) const {
    const auto found = std::ranges::find_if(TextureInfos, predicate);
    return found == TextureInfos.end() ? -1 : static_cast<int>(found - TextureInfos.begin());
}

void KeltoSpriteAtlasBuilderTextureListContainer::RemoveRange(int index, int count) {
    // Comparing with GetCount() - index avoids overflow in index + count. With 5 textures, index 3
    // and count 2 pass, while count 3 throws.
    if (index < 0 || count < 0 || count > GetCount() - index) throw std::out_of_range("No such textures in the list.");
    TextureInfos.erase(TextureInfos.begin() + index, TextureInfos.begin() + index + count);
}

void KeltoSpriteAtlasBuilderTextureListContainer::Remove(const Predicate& predicate) {
    if (const int index = FindIndex(predicate); index >= 0) RemoveAt(index);
}

void KeltoSpriteAtlasBuilderTextureListContainer::SortByName() {
    std::ranges::sort(TextureInfos, [](const TextureInfo& first, const TextureInfo& second) {
        const std::string& a = first.GetName();
        const std::string& b = second.GetName();
        // Both keys need the same width. For "frame2" and "frame10" it is 5, from "frame", which
        // gives "frame00002" before "frame00010".
        const size_t width = std::max(LongestRun(a), LongestRun(b));
        // Among names that differ only in case, lower case comes first.
        return std::tuple(NaturalKey(a, width), b) < std::tuple(NaturalKey(b, width), a);
    });
}

void KeltoSpriteAtlasBuilderTextureListContainer::SetOverlapForAll(bool overlap) {
    for (TextureInfo& texture : TextureInfos)
        texture.SetOverlapVertices(overlap);
}

}
