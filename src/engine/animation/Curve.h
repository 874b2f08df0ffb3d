#pragma once

#include "engine/core/Geometry.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace Engine {

class LoadContext;
struct XmlNode;

/// Up to four numbers, or a text, that change over time. Written as keys with commas between them:
///
///     0, 0.3: 40 outQuad, 0 inQuad
///
/// A key is `[time:] value [ease]`, where the ease shapes the way to that key and the value is numbers, a "#rrggbb[aa]"
/// colour, or any other text. Keys without a time are spread evenly between their neighbours, or the start and end.
class Curve {
public:
    struct Key {
        float Time = 0;
        Vector4 Value{0};
        /// How many numbers were given; none for a text.
        int Count = 0;
        std::string Text;
        eEase Ease = eEase::LINEAR;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys) : m_Keys(std::move(keys)) {}

    /// Throws `FormatError`. Without a length, the last of several keys needs a time.
    static Curve Parse(std::string_view text, std::optional<float> length = 1.0f, eEase ease = eEase::LINEAR);
    /// As a field, it runs from 0 to 1 unless its keys say otherwise.
    void Read(const XmlNode& node, LoadContext&);

    const std::vector<Key>& GetKeys() const { return m_Keys; }
    bool IsEmpty() const { return m_Keys.empty(); }
    bool HasText() const;

    /// The end keys hold beyond the ends; an empty curve is zero.
    Vector4 Sample(float time) const;
    float Evaluate(float time) const { return Sample(time).x; }
    /// The last key that has been reached, or else the first. Not for an empty curve.
    const Key& GetKeyAt(float time) const;

private:
    std::vector<Key> m_Keys;
};

}
