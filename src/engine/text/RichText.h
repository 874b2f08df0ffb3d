#pragma once

#include "engine/text/TextSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A text with its markup read.
///
/// The tags are <b>, <i>, <u>, <color=red> or <color=#RRGGBB[AA]>, <size=24> or <size=150%>, and <link="id">, each
/// with its closing tag. Anything else in angle brackets is ordinary text.
struct RichText {
    struct Style {
        bool IsBold = false;
        bool IsItalic = false;
        bool IsUnderlined = false;
        Color Tint;
        /// Relative to the size of the text as a whole.
        float Scale = 1;
        /// An index into `Links`, or -1.
        int Link = -1;
    };

    struct Character {
        char32_t Code = 0;
        /// Its place among the characters of the source, tags included.
        int Index = 0;
        Style Look;
    };

    RichText(std::string_view source, const TextSettings& settings);

    std::vector<Character> Characters;
    std::vector<std::string> Links;
    int SourceLength = 0;
};

}
