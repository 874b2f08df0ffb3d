#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/storage/Preferences.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/time/UpdateRunner.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/steps/finishing/EatStepView.h"
#include "play/RecipePlayer.h"
#include "support/MenuDesserts.h"

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>

namespace Testing {

using namespace Kelto::Baking;
using Doughvale::MainMenu::MainMenuPuppet;
using Engine::Ref;
using Kelto::Saving::SaveManager;

namespace {

/// A child who bakes what a customer ordered: the customer waits beside the dessert while it is eaten or drunk, still
/// but for its eyes, which shut now and then, and once all is gone it cheers with its arm up. Its pictures are kept
/// under "build/shots/<recipe>-ordered/".
class OrderPlayer : public RecipePlayer {
public:
    explicit OrderPlayer(std::string recipe) : RecipePlayer(std::move(recipe), false) {}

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
        Ref<MainMenuPuppet> customer;
        ASSERT_TRUE(StepUntil(
            [&] {
                for (const Ref<MainMenuPuppet>& puppet : Engine::FindComponents<MainMenuPuppet>())
                    if (puppet->GetObject().IsActiveInHierarchy()) customer = puppet;
                return static_cast<bool>(customer);
            },
            5))
            << "no customer waits on " << name;
        Shot(name, "customer-1-still");
        const Ref<Engine::SceneObject> eyes = customer->GetObject().FindChild("Root/Body/Head/Eyes");
        const Ref<Engine::SceneObject> arm = customer->GetObject().FindChild("Root/Body/ArmLeft");
        ASSERT_TRUE(eyes && arm);
        const float rest = arm->GetLocalEulerAngles().z;
        bool blinked = false;
        for (float waited = 0; waited < customer->GetIdleTime() + 1.2f && !blinked; waited += Engine::Time::FRAME) {
            Step();
            if (eyes->GetComponent<Kelto::Sprites::KeltoSprite>()->GetCurrentSprite() == "EyesShut") {
                blinked = true;
                Shot(name, "customer-2-blink");
            }
        }
        EXPECT_TRUE(blinked) << "the customer never blinks on " << name;
        // All gone, it cheers while the step ends.
        m_Arm = arm;
        m_Rest = rest;
        m_Raised = 0;
        const Ref<Engine::SceneObject> watcher = Build("<Object name=\"CustomerWatcher\" />");
        Kelto::UpdateRunner::UpdateCallback.Add(watcher.Get(), [this] { WatchTheArm(); });
        RecipePlayer::PlayStep(view, name);
        for (float waited = 0; waited < 2 && m_Arm; waited += 0.5f) {
            StepSeconds(0.5f);
            if (m_Arm) Shot(name, "customer-3-cheer-" + std::to_string(static_cast<int>(waited * 2)));
        }
        if (watcher) Kelto::UpdateRunner::UpdateCallback.RemoveAllOf(watcher.Get());
        EXPECT_GT(m_Raised, 90) << "the customer does not cheer on " << name;
    }

private:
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

    void WatchTheArm() {
        if (m_Arm)
            m_Raised = std::max(m_Raised, std::abs(Engine::Math::DeltaAngle(m_Rest, m_Arm->GetLocalEulerAngles().z)));
    }

    bool m_MetCustomer = false;
    Ref<Engine::SceneObject> m_Arm;
    float m_Rest = 0;
    float m_Raised = 0;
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
