/*
 * Averages colours in HSL, treating hue as an angle that wraps at 360. Pairs are mixed along the
 * shorter way round, lists by summing directions.
 */
#include "framework/presentation/geometry/HSLUtility.h"

namespace Kelto::HSLUtility {

HSLColor Average(const HSLColor& color1, const HSLColor& color2, float t) {
    float h1 = color1.GetH();
    float h2 = color2.GetH();
    const float direct = std::abs(h1 - h2);
    const float firstWrapped = std::abs(h1 + 360 - h2);
    const float secondWrapped = std::abs(h1 - (h2 + 360));
    // Hues 350 and 10 are 340 apart directly but 20 apart once 10 becomes 370; halfway is 360,
    // which `fmod` brings back to 0.
    if (secondWrapped < std::min(direct, firstWrapped))
        h2 += 360;
    else if (firstWrapped < direct)
        h1 += 360;

    return {std::fmod(Math::LerpUnclamped(h1, h2, t), 360.0f), Math::LerpUnclamped(color1.GetS(), color2.GetS(), t),
            Math::LerpUnclamped(color1.GetL(), color2.GetL(), t), Math::LerpUnclamped(color1.GetA(), color2.GetA(), t)};
}

Color AverageColor(Color color1, Color color2, float t) {
    return Average(HSLColor::FromRGBA(color1), HSLColor::FromRGBA(color2), t).ToRGBA();
}

HSLColor Average(const std::vector<HSLColor>& colors) {
    if (colors.empty()) return {0, 0, 1, 1};

    Vector2 direction{0};
    float s = 0, l = 0, a = 0;
    for (const HSLColor& color : colors) {
        const float angle = color.GetH() * Math::DEG_TO_RAD;
        // Unit vectors average across the wrap: 350 and 10 give 0, where the plain mean is 180.
        direction += Vector2(std::cos(angle), std::sin(angle));
        s += color.GetS();
        l += color.GetL();
        a += color.GetA();
    }
    const auto count = static_cast<float>(colors.size());
    const float hue = std::atan2(direction.y / count, direction.x / count) * Math::RAD_TO_DEG;
    // `atan2` answers from -180 to 180, so -90 becomes 270.
    return {hue < 0 ? hue + 360 : hue, s / count, l / count, a / count};
}

Color AverageColor(const std::vector<Color>& colors) {
    std::vector<HSLColor> converted;
    std::ranges::transform(colors, std::back_inserter(converted), &HSLColor::FromRGBA);
    return Average(converted).ToRGBA();
}

}
