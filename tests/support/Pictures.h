#pragma once

#include "engine/render/Texture2D.h"

#include <gmock/gmock.h>

#include <ostream>

namespace Engine {

void PrintTo(const Color& color, std::ostream* out);

}

namespace Testing {

/// One drawn frame of the whole screen.
struct ScreenPicture {
    std::shared_ptr<Engine::Texture2D> Pixels;

    /// The colour at a point in world units, as the game's cameras see them.
    Engine::Color At(Engine::Vector2 point) const;
    /// The share of the pixels in that part of the world that differ visibly from those of another picture.
    float GetChangeFrom(const ScreenPicture& other, const Engine::Rect& area) const;
};

/// Steps one frame and draws it.
ScreenPicture DrawScreen();
/// The same, and saves it for looking at, as "build/shots/NAME.png"; in a test with cases, "NAME-CASE.png".
ScreenPicture Screenshot(const std::string& name);
void SaveShot(const std::string& name, const Engine::Texture2D& picture);

/// `EXPECT_THAT(picture.At({0, 0}), IsColor({1, 0, 0}))`: each channel, alpha too, within the tolerance.
testing::Matcher<Engine::Color> IsColor(Engine::Color expected, float tolerance = 0.02f);

}
