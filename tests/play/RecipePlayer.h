#pragma once

#include "game/recipe/views/RecipeStepViewBase.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Kelto::Baking {
class ApplianceButton;
class DoughvaleDecoratingStepView;
class DoughvaleEatingStepView;
class RecipeItem;
}

namespace Testing {

/// Plays a recipe from the title, through the menu, to its card and back, touching the screen as a child does. It
/// looks up where things are, then only presses, drags and waits, and keeps a picture of the start, middle and end
/// of every step under "build/shots/<recipe>/". Each kind of step is played by its touch script (`scripts/`).
class RecipePlayer : public FlowTest {
public:
    static constexpr Engine::Vector2 NEXT_BUTTON{420, -290};
    static constexpr Engine::Vector2 EXIT_BUTTON{440, -290};

    /// With `goHome`, the child also leaves each step once for the menu, half-way, and starts the dessert again.
    RecipePlayer(std::string recipe, bool goHome) : m_Recipe(std::move(recipe)), m_GoHome(goHome) {}

    void TestBody() override;
    /// From the menu, through the dessert, to its card and back to the menu.
    void PlayFromMenu();

    /// Keeps a picture of the step at a moment: "1-start" is taken before the script runs, the script takes
    /// "2-middle" and "3-end". Answers the picture, also when none is kept.
    ScreenPicture Shot(const std::string& step, const std::string& moment);
    /// For steps with nothing to do but wait: waits for the next button and taps it.
    void PlayNextButton(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view, const std::string& name);
    /// Waits for the next button, keeps a picture of it at the largest and at the smallest of its breathing, which
    /// must differ, and taps it.
    void TapNextButton(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view, const std::string& name);
    /// Presses the part of an item that the child holds, `held`, and lifts it a little; keeps the picture "2-lifted"
    /// and checks that the item's shadow stays on the counter where it lay, fading as the item leaves. The finger
    /// stays down.
    void PressAndLift(const std::string& step, const Kelto::Baking::RecipeItem& item, const Engine::SceneObject& held);
    /// Told by the eating and drinking scripts as soon as all is gone, before the child goes on.
    virtual void WhenAllIsGone(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& /*view*/,
                               const std::string& /*name*/) {}
    /// Makes the player tap the instructor's speaker once in every step, and check that it heard the step's
    /// instructions and then a line of each group that the speaker repeats.
    void ListenToEachStep() { m_ListensToEachStep = true; }
    /// Makes the player leave the first step with items to use untouched until one of them is nudged, twice.
    void WatchTheFirstNudge() { m_WatchesNudge = true; }
    /// Taps the first of the appliances on the appliance menu, which a step may open at any moment, or the last one
    /// for a player made with `ChooseLastAppliances`.
    void ChooseAppliance();
    /// Makes the player take the last appliance of every menu, and keep its pictures apart.
    void ChooseLastAppliances() { m_LastAppliances = true; }

protected:
    /// Where the child taps on the appliance menu, among its choices: the first, or the last one for a player made
    /// with `ChooseLastAppliances`.
    virtual Engine::Vector2 PickAppliance(const std::vector<Engine::Ref<Kelto::Baking::ApplianceButton>>& buttons);
    bool ChoosesLastAppliances() const { return m_LastAppliances; }
    /// What the child does on a step before leaving it half-way: by default the beginning of its touch script.
    virtual void BeginMidStep(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view, const std::string& name);
    /// At the menu each time the child comes home: no sound of the kitchen may go on looping there.
    void AtMenu();
    /// Where the pictures go, under "build/shots/"; empty takes none.
    virtual std::string GetShotFolder() const;
    const std::string& GetRecipe() const { return m_Recipe; }
    /// Plays in this language, such as "fr-FR", whatever the environment says.
    void SetLocale(std::string locale) { m_Locale = std::move(locale); }
    /// The language that the player plays in; empty for the tests' own English.
    std::string GetLocale() const;
    void SetRecipe(std::string recipe) { m_Recipe = std::move(recipe); }
    /// Starts the dessert from the menu, dragging its station into view first.
    void TapDessert();
    static bool HasHomeButton();
    /// What a step that should have ended still shows, for the failure that says so.
    std::string DescribeStuckStep(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view);

    static Engine::Ref<Kelto::Baking::RecipeStepViewBase> GetStepView();

    /// How often the home button is tapped before the menu must show.
    int m_HomeTaps = 1;
    /// Plays the step by the first touch script that knows its kind, or else by its next button.
    virtual void PlayStep(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view, const std::string& name);
    /// On an eating step, lets `eat` bite the dessert as this child does, and goes on once all of it is eaten; answers
    /// whether it did so, or a check failed. Other steps it leaves alone.
    bool EatAndGoOn(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view, const std::string& name,
                    const std::function<void(const Engine::Ref<Kelto::Baking::DoughvaleEatingStepView>&)>& eat);

private:
    void GoHomeMidStep(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view, const std::string& name);
    /// Taps the home button of the step `name`, and starts the dessert again from the menu.
    void GoHome(const std::string& name);
    /// Leaves the step untouched until one of its usable items shakes, unless it begins with a choice from the tray,
    /// keeps a picture of it at its widest shake and one once it is back, which must differ, and waits for the next
    /// nudge.
    void WatchNudge(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view, const std::string& name);
    /// Waits for the step's instructions, taps the speaker, and waits for what it repeats.
    void ListenToStep(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view, const std::string& name);
    /// Whether a line of each group was heard in the step from the `from`-th line started in it on. A line that was
    /// stopped while the step went on, before its end, was not heard.
    bool HeardEach(const Kelto::Baking::RecipeStep& step, const std::vector<Kelto::Baking::RecipeStep::VOGroup>& groups,
                   size_t from) const;
    /// The lines started in the step, a cut one marked so.
    std::vector<std::string> GetHeard(const Kelto::Baking::RecipeStep& step) const;

    std::string m_Recipe;
    bool m_GoHome = false;
    bool m_LastAppliances = false;
    std::set<int> m_WentHomeFrom;
    std::set<int> m_NoHomeButton;
    int m_StepCount = 0;
    bool m_ReachedCard = false;
    std::string m_Locale;
    bool m_ListensToEachStep = false;
    bool m_WatchesNudge = false;
    bool m_HasWatchedNudge = false;
    bool m_IsListening = false;
    /// Each voice line that started, with the step that was current then, and whether it was stopped before its end.
    struct HeardLine {
        const Kelto::Baking::RecipeStep* step = nullptr;
        std::string line;
        float start = 0;
        float length = 0;
        bool cut = false;
    };
    std::vector<HeardLine> m_Heard;
};

/// Plays one kind of step by touch, as a child would, and answers true; answers false, touching nothing, when the
/// step is of another kind. The step's name is for its pictures.
using TouchScript = std::function<bool(RecipePlayer& player, const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view,
                                       const std::string& name)>;

/// Adds the touch script of a kind of step; called from a script file's static initialiser. `beginning`, when given,
/// is what a child does first on such a step before leaving it half-way by the home button.
bool AddTouchScript(TouchScript play, TouchScript beginning = nullptr);

/// The seeds of the random players: `DOUGHVALE_SEEDS` as "first-last" or one number, else the two that every run
/// plays.
std::pair<unsigned, unsigned> GetSeeds();

/// Where the decorating tray shows the item of this id, the middle of its container; none when the open tray lacks it.
std::optional<Engine::Vector2> FindTrayItemAt(const Kelto::Baking::DoughvaleDecoratingStepView& view,
                                              const std::string& id);

}
