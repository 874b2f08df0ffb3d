/*
 * Checks that a transformer scales its targets by where an aspect key falls in its range, and that
 * its clamp mode decides whether keys outside the range act at all.
 */
#include "framework/ui/layouts/ScreenAdaptation.h"

#include "support/EngineTest.h"

namespace Kelto::UI {

class ScreenAdaptationTest : public Testing::EngineTest {};

TEST_F(ScreenAdaptationTest, ATransformerActsInsideItsRangeOrAboveItsMinimumAsItsModeSays) {
    const Ref<SceneObject> target = SceneObject::Create("Target");
    using Mode = AspectRatioTransform::ClampMode;
    struct Case {
        Mode ClampMode;
        int Key;
        std::optional<float> Scale;
    };
    // Key 1600 is 267 / 444 of the way from 1333 to 1777, giving a scale of about 1.6. Where a
    // mode admits a key beyond an end, the scale stops at that end.
    const std::vector<Case> cases{
        {Mode::ClampToRange, 1600, 1 + (1600 - 1333) / float(1777 - 1333)},
        {Mode::ClampToRange, 2000, std::nullopt},
        {Mode::ClampToMinOnly, 2000, 2.0f},
        {Mode::ClampToMaxOnly, 2000, 2.0f},
        {Mode::ClampToMaxOnly, 1200, std::nullopt},
        {Mode::AllAspects, 1200, 1.0f},
    };
    for (const Case& test : cases) {
        // 5 lies outside the scale range of 1 to 2, so finding it afterwards proves the
        // transformer did nothing.
        target->SetLocalScale(Vector3(5));
        AspectRatioTransform::Transformer transformer;
        transformer._clampMode = test.ClampMode;
        AspectRatioTransform::Transformable transformable;
        transformable._roots = {target};
        transformable._scale = true;
        transformable._scaleRange = {1, 2};
        transformer._transformables = {transformable};
        transformer.Apply(test.Key);
        EXPECT_NEAR(target->GetLocalScale().x, test.Scale.value_or(5), 1e-3) << EnumName(test.ClampMode) << test.Key;
    }
    // 19.5 / 9 * 1000 is 2166.67; the fraction is dropped, not rounded.
    EXPECT_EQ(AspectRatioTransform::ToAspectKey({19.5f, 9}), 2166);
}

}
