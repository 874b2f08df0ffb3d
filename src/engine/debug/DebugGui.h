#pragma once

#include "engine/core/Event.h"
#include "engine/text/TextSettings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct DebugStyle {
    Color Tint = Color::White();
    float FontSize = 14;
    TextAnchor Anchor = TextAnchor::UpperLeft;
    FontStyle Style = FontStyle::Normal;
};

/// Immediate-mode windows for developers, drawn over everything else. Handlers of `Drawn` call the functions below.
///
/// Lengths are pixels times the scale; rectangles are measured from the top left of the screen. All texts are rich
/// text. A control without a rectangle goes below the one before it, or beside it in a `Row`.
class DebugGui {
public:
    using Content = std::function<void()>;

    /// A text or button of the last pass.
    struct Item {
        std::string Text;
        /// In pixels from the bottom left, like the pointer.
        Rect Area;
        Color Tint;
        bool IsEnabled = true;
    };

    /// Raised once in every drawn frame, after the updates.
    static inline Event<> Drawn;

    /// Holds until the handler returns.
    static void SetScale(Vector2 scale);
    static bool IsPointerOver(const Rect& area);

    // At the top level

    /// The user can drag it, which changes `area`. `id` tells it from other windows.
    static void Window(std::string_view id, std::string_view title, Rect& area, const Content& content,
                       Color background = {0.1f, 0.1f, 0.12f, 0.92f});
    /// A fixed place for controls.
    static void Area(std::string_view id, const Rect& area, const Content& content, Color background = Color::Clear());
    static void Label(const Rect& area, std::string_view text, const DebugStyle& style = {},
                      Color background = Color::Clear());
    static bool Button(const Rect& area, std::string_view text, float fontSize = 14);

    // Inside a window or an area

    static void Label(std::string_view text, const DebugStyle& style = {});
    /// Whether it was clicked. A side of 0 fits the text.
    static bool Button(std::string_view text, Vector2 size = {0, 0}, bool isEnabled = true);
    static void ProgressBar(float ratio, std::string_view text, float height);
    static void Space(float length);

    static void Row(const Content& content);
    /// Shares out the width that its row has left over.
    static void FlexibleSpace();
    /// A column on a darker ground.
    static void Box(const Content& content);
    /// Greys the content out and takes no clicks, unless `isEnabled`.
    static void Enabled(bool isEnabled, const Content& content);
    /// Fills the height that is left, but for `roomBelow`. The wheel, its bar and dragging scroll it.
    static void ScrollView(std::string_view id, bool showsEnd, const Content& content, float roomBelow = 0);

    static const std::vector<Item>& GetItems();
};

}
