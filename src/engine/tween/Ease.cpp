/*
 * Maps a share of time to a share of change. Only the slow-starting curves, the spring and the
 * bounce are written out; the OUT and IN_OUT forms are derived from the IN curves by mirroring
 * them.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace Engine {

namespace {

using EaseIn = float (*)(float);

float SineIn(float t) { return 1 - std::cos(t * Math::PI / 2); }
float QuadIn(float t) { return t * t; }
float CubicIn(float t) { return t * t * t; }

/// Dips a tenth below its start.
float BackIn(float t) {
    // The lowest point is about -0.1, at t = 0.42; a larger value dips deeper.
    constexpr float PULL = 1.7f;
    return t * t * (t + PULL * (t - 1));
}

float Mirrored(EaseIn ease, float t) { return 1 - ease(1 - t); }
// With `QuadIn`, 0.25 gives 0.125 and 0.75 gives 0.875; both halves meet at 0.5.
float BothWays(EaseIn ease, float t) { return t < 0.5f ? ease(2 * t) / 2 : 1 - ease(2 - 2 * t) / 2; }

/// A spring that swings three times.
float ElasticOut(float t) { return 1 - std::exp(-6 * t) * (1 - t) * std::cos(6.5f * Math::PI * t); }

/// A fall and three hops, each half as long as the one before.
float BounceOut(float t) {
    // Counted in falls, the hops last 1, 1/2 and 1/4, so that with the fall itself everything
    // takes 2.75.
    constexpr float FALL = 1 / 2.75f;
    float top = 0;
    float halfHop = FALL;
    // Finds the hop around t, `top` being the time of its peak. For t = 0.5 one round gives a top
    // of 0.545 and a half hop of 0.182, and the result is 1 - 0.25 + 0.016 = 0.766.
    while (t > top + halfHop) {
        top += 1.5f * halfHop;
        halfHop /= 2;
    }
    return 1 - QuadIn(halfHop / FALL) + QuadIn((t - top) / FALL);
}

}

float Eased(eEase ease, float ratio) {
    // The ends are settled before any curve runs, so rounding cannot spoil them, and STEP gets its
    // final 1 here.
    if (ratio <= 0) return 0;
    if (ratio >= 1) return 1;
    switch (ease) {
    case eEase::LINEAR: break;
    case eEase::IN_SINE: return SineIn(ratio);
    case eEase::OUT_SINE: return Mirrored(SineIn, ratio);
    case eEase::IN_OUT_SINE: return BothWays(SineIn, ratio);
    case eEase::IN_QUAD: return QuadIn(ratio);
    case eEase::OUT_QUAD: return Mirrored(QuadIn, ratio);
    case eEase::IN_OUT_QUAD: return BothWays(QuadIn, ratio);
    case eEase::IN_CUBIC: return CubicIn(ratio);
    case eEase::OUT_CUBIC: return Mirrored(CubicIn, ratio);
    case eEase::IN_OUT_CUBIC: return BothWays(CubicIn, ratio);
    case eEase::IN_BACK: return BackIn(ratio);
    case eEase::OUT_BACK: return Mirrored(BackIn, ratio);
    case eEase::IN_OUT_BACK: return BothWays(BackIn, ratio);
    case eEase::OUT_ELASTIC: return ElasticOut(ratio);
    case eEase::OUT_BOUNCE: return BounceOut(ratio);
    case eEase::STEP: return 0;
    }
    return ratio;
}

std::optional<eEase> ParseEase(std::string_view name) {
    const std::string wanted = Strings::Replace(name, "_", "");
    for (const eEase ease : EnumValues<eEase>())
        if (Strings::EqualsIgnoreCase(Strings::Replace(EnumName(ease), "_", ""), wanted)) return ease;
    return std::nullopt;
}

}
