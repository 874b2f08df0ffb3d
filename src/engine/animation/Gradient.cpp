/*
 * Blends colour and alpha from two independent key lists and joins them into one colour. The lists
 * are searched in the order they were read, so each must already rise in time.
 */
#include "engine/animation/Gradient.h"

#include "engine/reflection/Fields.h"

namespace Engine {

namespace {

// Finds the first key later than `time` and blends towards it from the one before. Alpha keys of 1
// at time 0 and 0 at time 1 give 0.75 at 0.25. Outside the keys the nearest end value holds.
template <class Key, class Value>
Value BlendGradientKeys(const std::vector<Key>& keys, float time, Value fallback) {
    if (keys.empty()) return fallback;
    const auto next = std::ranges::find_if(keys, [time](const Key& key) { return key.Time > time; });
    if (next == keys.begin()) return next->Value;
    const Key& previous = next[-1];
    if (next == keys.end()) return previous.Value;
    return previous.Value + (next->Value - previous.Value) * Math::InverseLerp(previous.Time, next->Time, time);
}

}

void Gradient::ColorKey::Describe(Fields<ColorKey>& fields) {
    fields.Required("time", &ColorKey::Time);
    fields.Required("value", &ColorKey::Value);
}

void Gradient::AlphaKey::Describe(Fields<AlphaKey>& fields) {
    fields.Required("time", &AlphaKey::Time);
    fields.Required("value", &AlphaKey::Value);
}

void Gradient::Describe(Fields<Gradient>& fields) {
    fields.Optional("colorKeys", &Gradient::ColorKeys);
    fields.Optional("alphaKeys", &Gradient::AlphaKeys);
}

Color Gradient::Evaluate(float time) const {
    return BlendGradientKeys(ColorKeys, time, Color::White()).WithAlpha(BlendGradientKeys(AlphaKeys, time, 1.0f));
}

}
