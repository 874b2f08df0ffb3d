#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "game/recipe/RecipeManager.h"
#include "play/RecipePlayer.h"
#include "support/Drawn.h"
#include "support/MenuDesserts.h"

#include <cstdlib>
#include <random>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// A restless child, seeded so that a failure can be played again. On every step it first mashes the screen for a
/// few seconds: taps and drags anywhere, five fingers at once, a finger that comes down twice or is lost, the back key,
/// the window losing focus, going to the background and changing size. Then it goes home from the step, or follows
/// wherever its mashing led, and starts the dessert again; the ordinary touch scripts play the steps it has already
/// mashed. The dessert must still be finished, with nothing logged and no sound left looping at the menu.
class RestlessChildPlayer : public RecipePlayer {
public:
    RestlessChildPlayer(std::string recipe, unsigned seed) : RecipePlayer(std::move(recipe), true), m_Seed(seed) {
        m_HomeTaps = 3;
    }

protected:
    std::string GetShotFolder() const override { return ""; }

    void BeginMidStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        std::mt19937 random(m_Seed * 7919u + static_cast<unsigned>(++m_Visits));
        SCOPED_TRACE(fmt::format("seed {}, visit {}, step {}", m_Seed, m_Visits, name));
        const float seconds = std::uniform_real_distribution<float>(1.5f, 4.0f)(random);
        const float end = Engine::Time::Now() + seconds;
        // The child mashes the step only: once its taps have led home, the player takes over from the menu, since a
        // tap there would start another dessert before the step's screen is gone.
        while (view && GetViewKey() != "MAIN_MENU" && Engine::Time::Now() < end && !HasFatalFailure())
            Mash(random);
        // Whatever the child still held is let go, and the window is as it was.
        for (int finger = 0; finger < 5; ++finger)
            if (m_Held.erase(finger)) Release(finger);
        if (Engine::Window::GetSize() != m_Size) Engine::Window::Resize(m_Size);
        StepSeconds(0.5f);
    }

private:
    Vector2 Anywhere(std::mt19937& random) {
        return {std::uniform_real_distribution<float>(-SCREEN_HALF_WIDTH, SCREEN_HALF_WIDTH)(random),
                std::uniform_real_distribution<float>(-SCREEN_HALF_HEIGHT, SCREEN_HALF_HEIGHT)(random)};
    }

    void Mash(std::mt19937& random) {
        if (m_Size == Engine::Vector2Int{}) m_Size = Engine::Window::GetSize();
        switch (std::uniform_int_distribution<int>(0, 15)(random)) {
        case 0:
        case 1:
        case 2:
        case 3: Tap(Anywhere(random)); break;
        case 4:
        case 5:
        case 6:
            Drag(Anywhere(random), Anywhere(random), std::uniform_real_distribution<float>(0.05f, 1.0f)(random));
            break;
        case 7: { // the whole hand
            const int fingers = std::uniform_int_distribution<int>(2, 5)(random);
            for (int finger = 0; finger < fingers; ++finger) {
                Press(Anywhere(random), finger);
                m_Held.insert(finger);
            }
            for (int finger = 0; finger < fingers; ++finger)
                MoveTo(Anywhere(random), 0.1f, finger);
            for (int finger = fingers - 1; finger >= 0; --finger) {
                Release(finger);
                m_Held.erase(finger);
            }
            break;
        }
        case 8: { // the same spot twice at once
            const Vector2 point = Anywhere(random);
            Press(point, 0);
            Press(point, 1);
            Step(2);
            Release(1);
            Release(0);
            break;
        }
        case 9: { // a finger that comes down and is lost: its end comes from far away, or much later
            const int finger = std::uniform_int_distribution<int>(0, 4)(random);
            if (m_Held.erase(finger)) {
                MoveTo(Anywhere(random), 0, finger);
                Release(finger);
            } else {
                Press(Anywhere(random), finger);
                m_Held.insert(finger);
            }
            break;
        }
        case 10: PressKey(Engine::eKey::BACK); break;
        case 11: // another app takes the focus for a moment
            Engine::Application::SetFocused(false);
            StepSeconds(std::uniform_real_distribution<float>(0.1f, 1.0f)(random));
            Engine::Application::SetFocused(true);
            Step();
            break;
        case 12: // the home screen of the device, and back
            Engine::Application::SetPaused(true);
            Step(5);
            Engine::Application::SetPaused(false);
            Step();
            break;
        case 13: { // the window is turned or resized
            const bool isWide = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            Engine::Window::Resize(isWide ? Engine::Vector2Int{1280, 720} : Engine::Vector2Int{800, 600});
            Step(3);
            Engine::Window::Resize(m_Size);
            Step();
            break;
        }
        default: StepSeconds(std::uniform_real_distribution<float>(0.1f, 1.5f)(random)); break; // a look around
        }
    }

    unsigned m_Seed;
    int m_Visits = 0;
    std::set<int> m_Held;
    Engine::Vector2Int m_Size{};
};

/// `ctest -R RestlessChild.<recipe>/<seed>`.
const bool s_Registered = [] {
    const auto [first, last] = GetSeeds();
    for (const std::string& recipe : GetMenuDesserts())
        for (unsigned seed = first; seed <= last; ++seed)
            testing::RegisterTest("RestlessChild", fmt::format("{}/{}", recipe, seed).c_str(), nullptr, nullptr,
                                  __FILE__, __LINE__,
                                  [recipe, seed]() -> RecipePlayer* { return new RestlessChildPlayer(recipe, seed); });
    return true;
}();

}

}
