#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Geometry.h"

#include <memory>
#include <optional>

namespace Engine {

class Font;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
ENUM_NAMES(FontStyle, Normal, Bold, Italic, BoldAndItalic)

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
           LowerCenter, LowerRight)

enum class TextAlignment { Left, Center, Right };
ENUM_NAMES(TextAlignment, Left, Center, Right)

/// Everything but the text itself that decides a `TextLayout`.
struct TextSettings {
    /// The default font when empty.
    std::shared_ptr<Font> Typeface;
    /// The height of the font's em square.
    float Size = 32;
    FontStyle Style = FontStyle::Normal;
    Color Tint = Color::White();
    float LineSpacing = 1;
    bool IsRich = true;

    /// The text sits at this point of `Area`. An area without size is a point to hang the text on.
    TextAnchor Anchor = TextAnchor::UpperLeft;
    /// How lines line up with each other; as the anchor says when empty.
    std::optional<TextAlignment> Alignment;
    Rect Area;
    /// Breaks lines at the area's width.
    bool Wraps = false;
    /// Drops the lines, after the first, that are beyond the area's height.
    bool Truncates = false;

    /// Replaces `Size` by the largest whole one in this range at which the text fits the area.
    bool BestFit = false;
    int MinSize = 10;
    int MaxSize = 40;

    bool operator==(const TextSettings&) const = default;
};

}
