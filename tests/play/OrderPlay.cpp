#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/storage/Preferences.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/DoughvaleEatingStepPayoff.h"
#include "game/steps/finishing/EatStepView.h"
#include "play/RecipePlayer.h"
#include "play/TouchAnswers.h"
#include "support/Drawn.h"
#include "support/MenuDesserts.h"

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace Testing {

using namespace Kelto::Baking;
using Doughvale::MainMenu::MainMenuPuppet;
using Engine::Ref;
using Kelto::Saving::SaveManager;

namespace {

/// The dessert that takes the most of the counter on the eating screen.
constexpr const char* WIDEST_TREAT = "BerryDoughnuts";

/// A child who bakes what a customer ordered, in French: the customer waits beside the dessert while it is eaten or
/// drunk, still but for its eyes, which shut now and then, and as soon as all is gone it cheers with its arm up, while
/// the step waits for the child. Its pictures are kept under "build/shots/<recipe>-ordered/".
class OrderPlayer : public RecipePlayer {
public:
    explicit OrderPlayer(std::string recipe) : RecipePlayer(std::move(recipe), false) {
        SetLocale("fr-FR");
        ListenToEachStep();
    }

    void TestBody() override {
        // The first launch takes the day's orders; the first of them is made this dessert's, as another day may draw.
        // The menu writes its orders again as it closes: this launch ends the moment the order is written.
        ASSERT_EQ(Launch(
                      [this] {
                          BootGame();
                          ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15));
                          WaitForFlow();
                          ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
                          const std::string key = DoughvaleOrder::GetSaveKey(DoughvaleOrder::SAVE_FORMAT, 0,
                                                                             DoughvaleOrder::DESSERT_SAVE_KEY);
                          ASSERT_FALSE(SaveManager::Instance()->Load(key, std::string()).empty())
                              << "no order was made";
                          SaveManager::Instance()->Save(key, GetRecipe());
                          // The widest treat is ordered by the customer who reaches the furthest, tail and all.
                          if (GetRecipe() == WIDEST_TREAT)
                              SaveManager::Instance()->Save(DoughvaleOrder::GetSaveKey(DoughvaleOrder::SAVE_FORMAT, 0,
                                                                                       DoughvaleOrder::FRIEND_SAVE_KEY),
                                                            std::string(DoughvaleEatingStepView::FENNOLET_NAME));
                          Engine::Preferences::Flush();
                      },
                      false),
                  0);
        EXPECT_EQ(Launch([this] {
                      RecipePlayer::TestBody();
                      EXPECT_TRUE(m_MetCustomer) << "the dessert was never eaten or drunk";
                  }),
                  0);
    }

protected:
    std::string GetShotFolder() const override { return GetRecipe() + "-ordered"; }

    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        if (!view.As<EatStepView>()) {
            RecipePlayer::PlayStep(view, name);
            return;
        }
        m_MetCustomer = true;
        m_Customer = nullptr;
        ASSERT_TRUE(StepUntil(
            [&] {
                for (const Ref<MainMenuPuppet>& puppet : Engine::FindComponents<MainMenuPuppet>())
                    if (puppet->GetObject().IsActiveInHierarchy()) m_Customer = puppet;
                return static_cast<bool>(m_Customer);
            },
            5))
            << "no customer waits on " << name;
        m_Eyes = m_Customer->GetObject().FindChild("Root/Body/Head/Eyes");
        m_Arm = m_Customer->GetObject().FindChild("Root/Body/ArmLeft");
        ASSERT_TRUE(m_Eyes && m_Arm);
        // The customer blinks after a wait drawn at random: the still picture is taken with the eyes open.
        const auto eyesShut = [&] {
            return m_Eyes->GetComponent<Kelto::Sprites::KeltoSprite>()->GetCurrentSprite() == "EyesShut";
        };
        ASSERT_TRUE(StepUntil([&] { return !eyesShut(); }, 2)) << "the customer's eyes stay shut on " << name;
        m_Still = Shot(name, "customer-1-still");
        // She stands on the counter on a shadow of her own, as everything standing there does: the wood just under her
        // feet is darker than it is to one side of her.
        {
            const Engine::Vector2 feet(m_Customer->GetObject().GetPosition());
            const Engine::Bounds drawn = GetDrawnBounds(m_Customer->GetObject(), eDrawnParts::OwnPicture);
            const auto lightness = [](Engine::Color c) { return c.r + c.g + c.b; };
            const Engine::Vector2 under = feet + Engine::Vector2(0, -4);
            const float side = feet.x - drawn.Size.x * 0.9f;
            const Engine::Vector2 beside(IsOnScreen({side, under.y}) ? side : feet.x + drawn.Size.x * 0.9f, under.y);
            EXPECT_LT(lightness(m_Still.At(under)), lightness(m_Still.At(beside)) - 0.06f)
                << "the customer stands on the counter with no shadow on " << name;
        }
        // Beside the dessert, not in front of it: the fox's tail lay over the doughnuts' mould on a wide screen.
        if (const Ref<RecipeItem> treat = view.As<EatStepView>()->GetRecipeItem()) {
            const Engine::Bounds dessert = GetDrawnBounds(treat->GetObject());
            const Engine::Bounds customer = GetDrawnBounds(m_Customer->GetObject(), eDrawnParts::OwnPicture);
            const Engine::Vector3 over =
                glm::min(dessert.GetMax(), customer.GetMax()) - glm::max(dessert.GetMin(), customer.GetMin());
            EXPECT_FALSE(over.x > 0 && over.y > 0)
                << "the customer, " << customer.GetMin().x << " to " << customer.GetMax().x
                << ", is drawn over the dessert, " << dessert.GetMin().x << " to " << dessert.GetMax().x << ", on "
                << name;
        }
        m_ArmAtRest = GetDrawnBounds(*m_Arm);
        m_Rest = m_Arm->GetLocalEulerAngles().z;
        m_Blink.reset();
        for (float waited = 0; waited < m_Customer->GetIdleTime() + 1.2f && !m_Blink; waited += Engine::Time::FRAME) {
            Step();
            if (m_Eyes->GetComponent<Kelto::Sprites::KeltoSprite>()->GetCurrentSprite() == "EyesShut")
                m_Blink = Shot(name, "customer-2-blink");
        }
        EXPECT_TRUE(m_Blink) << "the customer never blinks on " << name;
        TapCustomer(name);
        m_Cheered = false;
        RecipePlayer::PlayStep(view, name);
        EXPECT_TRUE(m_Cheered) << "the customer does not cheer on " << name;
    }

    /// The cheer, caught with the arm at its highest while the step still waits for the child.
    void WhenAllIsGone(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        if (!m_Customer || !m_Blink) return;
        float raised = 0;
        for (float waited = 0; waited < 3 && view && m_Arm; waited += Engine::Time::FRAME) {
            const float angle = std::abs(Engine::Math::DeltaAngle(m_Rest, m_Arm->GetLocalEulerAngles().z));
            // Past the top: the arm starts down again.
            if (raised > 90 && angle < raised - 1) break;
            raised = std::max(raised, angle);
            Step();
        }
        ASSERT_TRUE(view && m_Arm) << "the step left before the customer cheered on " << name;
        EXPECT_EQ(view->GetStepState(), RecipeStepViewBase::eStepState::PLAYING) << name;
        EXPECT_GT(raised, 90) << "the customer's arm never went up on " << name;
        const Engine::Bounds raisedArm = GetDrawnBounds(*m_Arm);
        const ScreenPicture cheer = Shot(name, "customer-3-cheer");
        const auto area = [](const Engine::Bounds& one, const Engine::Bounds& other) {
            return Engine::Rect::FromMinMax(Engine::Vector2(glm::min(one.GetMin(), other.GetMin())),
                                            Engine::Vector2(glm::max(one.GetMax(), other.GetMax())));
        };
        const Engine::Rect arm = area(m_ArmAtRest, raisedArm);
        const Engine::Bounds eyes = GetDrawnBounds(*m_Eyes);
        // Three frames of the puppet: the arm up only in the cheer, the eyes shut only in the blink.
        EXPECT_GT(cheer.GetChangeFrom(m_Still, arm), 0.1f) << "the cheer looks like the still customer on " << name;
        EXPECT_GT(cheer.GetChangeFrom(*m_Blink, arm), 0.1f) << "the cheer looks like the blink on " << name;
        EXPECT_GT(m_Blink->GetChangeFrom(m_Still, area(eyes, eyes)), 0.1f)
            << "the blink looks like the still customer on " << name;
        m_Cheered = raised > 90;
    }

private:
    /// Once the celebration is over, a child taps the middle of the customer: she answers at once, with a sound and
    /// a motion that shows.
    void TapCustomer(const std::string& name) {
        const auto celebrating = [] {
            return std::ranges::any_of(
                Engine::FindComponents<DoughvaleEatingStepPayoff>(),
                [](const Ref<DoughvaleEatingStepPayoff>& payoff) { return payoff->IsRunning(); });
        };
        ASSERT_TRUE(StepUntil([&] { return !celebrating(); }, 6)) << "the celebration never ends on " << name;
        StepSeconds(0.5f);
        TouchAnswers answers;
        answers.SetPressesOnItems(true);
        answers.AfterFrame(name);
        const Engine::Bounds drawn = GetDrawnBounds(m_Customer->GetObject(), eDrawnParts::OwnPicture);
        const Engine::Rect area =
            Engine::Rect::FromMinMax(Engine::Vector2(drawn.GetMin()), Engine::Vector2(drawn.GetMax()));
        const ScreenPicture before = DrawScreen();
        Press(Engine::Vector2(drawn.Center));
        std::vector<std::string> silences;
        for (int frame = 0; frame < 5; ++frame) {
            Step();
            std::ranges::move(answers.AfterFrame(name + ", the customer"), std::back_inserter(silences));
        }
        EXPECT_GT(DrawScreen().GetChangeFrom(before, area), 0.01f) << "the customer tapped does not move on " << name;
        Release();
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            std::ranges::move(answers.AfterFrame(name + ", the customer"), std::back_inserter(silences));
        }
        for (const std::string& silence : silences)
            ADD_FAILURE() << silence;
        StepSeconds(0.5f);
    }

    /// Runs a launch in a process of its own on this test's data folder; answers the process's status.
    int Launch(const std::function<void()>& body, bool closes = true) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) return -1;
        if (child == 0) {
            body();
            if (closes) TearDown();
            std::fflush(nullptr);
            std::_Exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    bool m_MetCustomer = false;
    bool m_Cheered = false;
    Ref<MainMenuPuppet> m_Customer;
    Ref<Engine::SceneObject> m_Eyes;
    Ref<Engine::SceneObject> m_Arm;
    Engine::Bounds m_ArmAtRest;
    float m_Rest = 0;
    ScreenPicture m_Still;
    std::optional<ScreenPicture> m_Blink;
};

/// One row per dessert: `ctest -R PlayOrdered.<recipe>`.
const bool s_Registered = [] {
    for (const std::string& recipe : GetMenuDesserts())
        testing::RegisterTest("PlayOrdered", recipe.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> RecipePlayer* { return new OrderPlayer(recipe); });
    return true;
}();

}

}
