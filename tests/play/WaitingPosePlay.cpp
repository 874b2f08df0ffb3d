#include "play/DrawnPlacement.h"
#include "play/RecipePlayer.h"
#include "support/MenuDesserts.h"

#include <set>
#include <string>

namespace Testing {

namespace {

/// The phone screens, wider than the 4:3 tablet that the other players play on: the kitchen is laid out wider on them,
/// and the items stand further apart.
constexpr Engine::Vector2Int WIDE_SCREENS[] = {{1280, 720}, {1560, 720}};

/// Plays a dessert by its touch scripts on a wide screen and looks at every frame: what glides over a bowl and waits
/// there, a layer held apart over the rest of its cake or a spoon of sauce over a sundae, is seen in front of the
/// wall behind the counter, and a knife waiting in its cut is seen whole. Each item's fault is told once.
class WaitingPosePlayer : public RecipePlayer {
public:
    WaitingPosePlayer(std::string recipe, Engine::Vector2Int screen) : RecipePlayer(std::move(recipe), false) {
        Options.WindowSize = screen;
    }

protected:
    std::string GetShotFolder() const override { return ""; }

    void StepFrame(float delta) override {
        RecipePlayer::StepFrame(delta);
        for (const std::string& fault : FindWaitingItemsOverWall())
            if (m_Told.insert(fault.substr(0, fault.find(' '))).second) ADD_FAILURE() << GetViewKey() << ": " << fault;
        // A knife waiting in its cut, upright over a pan's back wall too, is seen whole on the wide screens as well.
        for (const std::string& fault : FindCuttingKnivesOffScreen())
            if (m_Told.insert(fault.substr(0, fault.find(", reaching"))).second)
                ADD_FAILURE() << GetViewKey() << ": " << fault;
    }

private:
    std::set<std::string> m_Told;
};

/// One row per dessert and screen: `ctest -R WaitingPosePlay.<recipe>At1560x720`.
const bool s_Registered = [] {
    for (const std::string& recipe : GetMenuDesserts())
        for (const Engine::Vector2Int& screen : WIDE_SCREENS)
            testing::RegisterTest(
                "WaitingPosePlay", (recipe + "At" + std::to_string(screen.x) + "x" + std::to_string(screen.y)).c_str(),
                nullptr, nullptr, __FILE__, __LINE__,
                [recipe, screen]() -> RecipePlayer* { return new WaitingPosePlayer(recipe, screen); });
    return true;
}();

}

}
