#pragma once

#include "engine/core/Ref.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class TextMesh;
}

namespace Kelto::UI::Components {

/// Measures strings as one text mesh would draw them, a character at a time, in world units.
class TextSizeCalculator {
public:
    explicit TextSizeCalculator(Ref<TextMesh> textMesh);

    float GetHeight() const;
    float GetWidth();
    /// Of the widest line.
    float GetTextWidth(std::string_view text);
    void Reset();

private:
    void GetSpace();
    Vector3 MeasureShown() const;
    float Measure(std::string text) const;

    Ref<TextMesh> _textMesh;
    std::unordered_map<char32_t, float> _characterDict;
    /// Inside a rich-text tag.
    bool _ignore = false;
};

}
