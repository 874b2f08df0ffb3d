#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace Engine {

template <class T>
class Fields;

/// A colour that changes from time 0 to 1, in straight lines between keys that are listed by rising time. Colour and
/// alpha have keys of their own; without any it is white, or opaque.
struct Gradient {
    struct ColorKey {
        static void Describe(Fields<ColorKey>& fields);

        float Time = 0;
        Color Value;
    };

    struct AlphaKey {
        static void Describe(Fields<AlphaKey>& fields);

        float Time = 0;
        float Value = 1;
    };

    static void Describe(Fields<Gradient>& fields);

    Color Evaluate(float time) const;

    std::vector<ColorKey> ColorKeys;
    std::vector<AlphaKey> AlphaKeys = {};
};

}
