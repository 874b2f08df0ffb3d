#include "support/Pictures.h"

#include "engine/render/Compositor.h"
#include "engine/storage/FileSystem.h"
#include "support/EngineTest.h"

void Engine::PrintTo(const Color& color, std::ostream* out) {
    *out << fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", color.r, color.g, color.b, color.a);
}

namespace Testing {

using namespace Engine;

namespace {

bool AreAlike(Color a, Color b, float tolerance) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) <= tolerance;
}

MATCHER_P2(IsColorWithin, expected, tolerance, "is about " + testing::PrintToString(expected)) {
    return AreAlike(arg, expected, tolerance);
}

/// "-<case>" in a parameterised or typed test, whose cases run side by side, each in a process of its own: one file
/// written by two of them could be moved away under the other's feet.
std::string GetCaseSuffix() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (!test || (!test->value_param() && !test->type_param())) return "";
    const std::string_view suite = test->test_suite_name();
    const std::string_view name = test->name();
    // A value's case is named after the test's own name, a type's after the suite's.
    const std::string_view full = test->value_param() ? name : suite;
    const std::size_t slash = full.rfind('/');
    return slash == std::string_view::npos ? "" : "-" + std::string(full.substr(slash + 1));
}

}

Color ScreenPicture::At(Vector2 point) const {
    const Vector2Int pixel = glm::floor(ManualEngineTest::ToPixels(point));
    return Pixels->GetPixel(pixel.x, pixel.y);
}

float ScreenPicture::GetChangeFrom(const ScreenPicture& other, const Rect& area) const {
    const Vector2Int min = ManualEngineTest::ToPixels(area.GetMin());
    const Vector2Int max = ManualEngineTest::ToPixels(area.GetMax());
    int changed = 0;
    for (int y = min.y; y < max.y; ++y)
        for (int x = min.x; x < max.x; ++x)
            changed += !AreAlike(Pixels->GetPixel(x, y), other.Pixels->GetPixel(x, y), 0.05f);
    return static_cast<float>(changed) / static_cast<float>(std::max((max.x - min.x) * (max.y - min.y), 1));
}

ScreenPicture DrawScreen() {
    Application::Step(Time::FRAME, true);
    return {Compositor::ReadScreen()};
}

ScreenPicture Screenshot(const std::string& name) {
    ScreenPicture picture = DrawScreen();
    SaveShot(name, *picture.Pixels);
    return picture;
}

void SaveShot(const std::string& name, const Texture2D& picture) {
    FileSystem::Write(Application::GetProgramFolder().parent_path() / "shots" / (name + GetCaseSuffix() + ".png"),
                      picture.EncodeToPng());
}

testing::Matcher<Color> IsColor(Color expected, float tolerance) { return IsColorWithin(expected, tolerance); }

}
