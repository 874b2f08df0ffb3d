#pragma once

#include "engine/render/Renderer.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "play/RecipePlayer.h"
#include "support/Drawn.h"

#include <optional>
#include <string>
#include <utility>

namespace Testing {

/// A child who lays fruit on a treat at its decorating step and bites the treat where it sees it at its eating step,
/// on a window of a given size; by the end the treat must have been bitten. Every other step is played as usual.
class FruitBitesPlayer : public RecipePlayer {
public:
    FruitBitesPlayer(std::string recipe, Engine::Vector2Int screen, std::string notBitten)
        : RecipePlayer(std::move(recipe), false), m_Screen(screen), m_NotBitten(std::move(notBitten)) {}

protected:
    std::string GetShotFolder() const override { return ""; }

    void TestBody() override {
        Options.WindowSize = m_Screen;
        RecipePlayer::TestBody();
        EXPECT_TRUE(m_Ate) << m_NotBitten;
    }

    void PlayStep(const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view, const std::string& name) override {
        using namespace Kelto::Baking;
        if (const Engine::Ref<DoughvaleDecoratingStepView> decorating = view.As<DoughvaleDecoratingStepView>()) {
            PutFruitOn(decorating);
            if (HasFatalFailure() || !decorating) return;
            TapNextButton(decorating, name);
            return;
        }
        if (EatAndGoOn(view, name, [&](const Engine::Ref<DoughvaleEatingStepView>& eating) { Eat(eating); })) return;
        RecipePlayer::PlayStep(view, name);
    }

    /// Lays the fruit on the treat, as this child does.
    virtual void PutFruitOn(const Engine::Ref<Kelto::Baking::DoughvaleDecoratingStepView>& view) = 0;
    /// Bites the treat until it is eaten up, as this child does; sets `m_Ate` once it has bitten.
    virtual void Eat(const Engine::Ref<Kelto::Baking::DoughvaleEatingStepView>& view) = 0;

    /// How many of the window's pixels a unit of the world takes.
    float PixelsPerUnit() const { return static_cast<float>(m_Screen.y) / (2 * SCREEN_HALF_HEIGHT); }
    /// The window's middle, in its pixels.
    Engine::Vector2 WindowMiddle() const {
        return Engine::Vector2(static_cast<float>(m_Screen.x), static_cast<float>(m_Screen.y)) / 2.0f;
    }
    /// Whether a point lies in a box, when there is one.
    static bool IsOver(const std::optional<Engine::Bounds>& over, Engine::Vector2 point) {
        return over && point.x >= over->GetMin().x && point.x <= over->GetMax().x && point.y >= over->GetMin().y &&
               point.y <= over->GetMax().y;
    }

    /// The box round the eating step's hint hand while it shows, which hides what lies under it.
    static std::optional<Engine::Bounds> FindHintHand(const Kelto::Baking::DoughvaleEatingStepView& view) {
        std::optional<Engine::Bounds> hand;
        if (const Engine::Ref<Engine::SceneObject> hint = view.GetEatHint(); hint && hint->IsActiveInHierarchy())
            for (const Engine::Ref<Engine::Renderer>& renderer : hint->GetComponentsInChildren<Engine::Renderer>())
                if (renderer->IsEnabled() && renderer->GetObject().IsActiveInHierarchy()) {
                    if (!hand) {
                        hand = renderer->GetBounds();
                    } else {
                        hand->Encapsulate(renderer->GetBounds());
                    }
                }
        return hand;
    }

    Engine::Vector2Int m_Screen;
    bool m_Ate = false;

private:
    std::string m_NotBitten;
};

} // namespace Testing
