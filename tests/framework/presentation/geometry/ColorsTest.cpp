/*
 * Checks HSL conversion and colour mixing as plain functions, then builds a scene object to follow
 * a colour ramp from its gradient keys to the texture in the renderer's material. The mixes are
 * worked out from hues in degrees, with red at 0 and blue at 240.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "framework/presentation/geometry/DynamicColorRamp.h"
#include "framework/presentation/geometry/HSLUtility.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto::ColorsTests {

using ColorRamps = Testing::EngineTest;

constexpr Color RED{1, 0, 0}, BLUE{0, 0, 1};

auto IsColor(Color expected) { return Testing::IsColor(expected, 1e-4f); }

TEST(HslColors, SurviveTheRoundTrip) {
    // The grid contains greys, black and white, which have no hue of their own; alpha must pass
    // through unchanged.
    for (const float r : {0.0f, 0.3f, 1.0f})
        for (const float g : {0.0f, 0.3f, 0.8f, 1.0f})
            for (const float b : {0.0f, 0.3f, 0.6f, 1.0f})
                EXPECT_THAT(HSLColor::FromRGBA({r, g, b, 0.5f}).ToRGBA(), IsColor({r, g, b, 0.5f}));
}

TEST(HslColors, LightenAndDarken) {
    EXPECT_THAT(ColorExtensions::Lighten(RED, 0.5f), IsColor({1, 0.5f, 0.5f}));
    EXPECT_THAT(ColorExtensions::Darken(RED, 3), IsColor(Color::Black()));
    // 255 * 0.5 is 127.5, which rounds up to 128.
    EXPECT_EQ(ColorExtensions::Darken(Color32{255, 0, 0, 255}, 0.5f), (Color32{128, 0, 0, 255}));
}

TEST(HslColors, MixTheShortWayRoundTheWheel) {
    // Red and blue are 120 degrees apart by way of magenta at 300, so the mix does not pass
    // through green. Likewise 350 and 10 average to 0, not to 180.
    EXPECT_THAT(HSLUtility::AverageColor(RED, BLUE, 0.5f), IsColor({1, 0, 1}));
    EXPECT_THAT(HSLUtility::AverageColor(BLUE, RED, 0.75f), IsColor({1, 0, 0.5f}));
    EXPECT_THAT(HSLUtility::Average({{350, 1, 0.4f, 1}, {10, 1, 0.6f, 0}}).ToRGBA(), IsColor({1, 0, 0, 0.5f}));
    EXPECT_THAT(HSLUtility::AverageColor({RED, BLUE}), IsColor({1, 0, 1}));
    EXPECT_THAT(HSLUtility::AverageColor({}), IsColor(Color::White()));
}

TEST_F(ColorRamps, ReachTheRenderersOwnMaterialUntilDisabled) {
    const auto object = Build(R"(<Object name="Ramp" active="false"><MeshRenderer/>
        <DynamicColorRamp texturePropertyName="_MainTex"><resource><ColorRampResource textureWidth="4" textureHeight="2"><gradient>
            <colorKeys><Item time="0.25" value="#FF0000"/><Item time="0.75" value="#0000FF"/></colorKeys>
            <alphaKeys><Item time="0" value="1"/><Item time="1" value="0"/></alphaKeys>
        </gradient></ColorRampResource></resource></DynamicColorRamp></Object>)");
    const auto renderer = object->GetComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>());
    object->SetActive(true);

    const auto texture = object->GetComponent<DynamicColorRamp>()->GetTexture();
    EXPECT_EQ(renderer->GetMaterial()->GetMainTexture(), texture);
    EXPECT_THAT(texture->GetPixel(0, 0), Testing::IsColor(RED));
    // Column x samples the gradient at x / 4: column 2 gives 0.5, midway between the colour keys,
    // and column 3 gives 0.75, the blue key itself with alpha 0.25.
    EXPECT_THAT(texture->GetPixel(2, 1), Testing::IsColor({0.5f, 0, 0.5f, 0.5f}));
    EXPECT_THAT(texture->GetPixel(3, 1), Testing::IsColor(BLUE.WithAlpha(0.25f)));

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(renderer->GetMaterial()->GetMainTexture());
}

}
