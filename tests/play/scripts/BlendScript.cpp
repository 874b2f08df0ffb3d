#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/props/touch/CrankingBehaviour.h"
#include "game/steps/processing/BlendStepView.h"
#include "game/steps/processing/BlenderBase.h"
#include "play/RecipePlayer.h"
#include "support/Drawn.h"

#include <cmath>
#include <optional>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Waits for the jar and lid to be on the base and the base to take a hand, as a child waits for the blender.
Ref<BlenderBase> WaitForBlender(RecipePlayer& player, const Ref<BlendStepViewBase>& view) {
    Ref<BlenderBase> base;
    const bool ready = player.StepUntil(
        [&] {
            base = view ? view->GetCurrentBlenderBase() : nullptr;
            if (const Ref<AutomaticBlender> button = base.As<AutomaticBlender>())
                return button->GetBlendingButton()->IsEnabled;
            return base && base->GetBlendDuration() > 0;
        },
        8);
    return ready ? base : nullptr;
}

/// The base shakes once it has blended enough: it stands off its resting place.
bool IsShaking(const Ref<BlenderBase>& base) {
    return std::abs(base->GetObject().GetPosition().x - base->GetInitialPosition().x) > 0.01f;
}

/// The moment to let go is heard: as the base starts to shake a sound rings out over the motor's hum and the
/// rattle, which both loop, and over whatever the instructor says.
void ExpectTheShakeIsHeard(const std::string& name) {
    bool rings = false;
    for (const Ref<Engine::AudioSource>& source : Engine::FindComponents<Engine::AudioSource>())
        if (source->IsPlaying() && !source->IsLooping() && source->GetClip() &&
            source->GetClip()->GetResourceKey().starts_with("Audio/SFX/") &&
            source->GetClip()->GetName() != "BlenderBegin")
            rings = true;
    EXPECT_TRUE(rings) << "on " << name << " nothing rings out as the blender starts to shake";
}

/// Turns the crank's knob clockwise, a turn a second, until `done` says so or the time runs out.
void Crank(RecipePlayer& player, const Ref<ManualBlender>& blender, float seconds, const std::function<bool()>& done) {
    const CrankingBehaviour& crank = *blender->GetCrankingBehaviour();
    const Vector2 centre(crank.GetCenterPositionAnchor()->GetPosition());
    const float radius = crank.GetDistanceFromCenterToHandle();
    const auto at = [&](float degrees) {
        const float radians = degrees * 3.14159265f / 180;
        return centre + Vector2(std::cos(radians), std::sin(radians)) * radius;
    };
    player.Press(at(0));
    for (int i = 1; i <= static_cast<int>(seconds * 30) && !done(); ++i)
        player.MoveTo(at(-12.0f * static_cast<float>(i)), 2 * Engine::Time::FRAME);
    player.Release();
}

/// Once the blending is done the step closes: a jar that leaves with the step leaves standing on its base, where it
/// stood apart from it in mid-air as the two slid off, and one kept for the next step comes down to the counter.
void WatchTheJarLeaveOnItsBase(RecipePlayer& player, const Ref<BlendStepViewBase>& view, const Ref<BlenderBase>& base,
                               const std::string& name) {
    const Ref<Bowl> jar = view ? view->GetBlender() : nullptr;
    if (!jar || !base || !base->GetBlenderAnchor()) return;
    if (!jar->ShouldHideOnNextStep()) {
        // Kept for the next step, it comes down to the counter where it stood before it was mounted, or to where the
        // next step sets it. The processor first holds it up for its success moment, so it may take a few seconds.
        const Vector2 counter(jar->GetDisplayPosition());
        // The tick over the blended jar stays on it as it comes down, where it rode out high over the base.
        const Ref<Checkmark> tick = base->GetCheckmark();
        std::optional<Vector2> onJar;
        float strayed = 0;
        const auto watchTick = [&] {
            const Ref<Engine::Renderer> picture = tick ? tick->GetObject().GetComponent<Engine::Renderer>() : nullptr;
            if (!jar || !picture || !IsDrawn(*picture)) return;
            const Vector2 offset = Vector2(picture->GetBounds().Center) - Vector2(jar->GetObject().GetPosition());
            if (!onJar) onJar = offset;
            strayed = std::max(strayed, glm::distance(offset, *onJar));
        };
        EXPECT_TRUE(player.StepUntil(
            [&] {
                watchTick();
                return !jar || jar->GetObject().GetPosition().y < counter.y + 2;
            },
            6))
            << "on " << name << " the jar hangs where the base held it, at "
            << (jar ? jar->GetObject().GetPosition().y : 0) << " over the counter at " << counter.y;
        if (tick) {
            EXPECT_TRUE(onJar) << "on " << name << " no tick showed over the blended jar";
        }
        // A processor holds its jar up a little for its success moment under the tick that stays on the base; the
        // tick that rode out with the leaving base strayed hundreds.
        EXPECT_LT(strayed, 40) << "on " << name << " the tick strays " << strayed << " from the jar as it comes down";
        // The lid, left on the base, has come down onto its top with the jar, rather than hang where the jar held it
        // as the base leaves.
        const Ref<Engine::SceneObject> lid = base ? base->GetBlenderCap() : nullptr;
        const Ref<Engine::SceneObject> body = base ? base->GetObject().FindChild("Body") : nullptr;
        const Ref<Engine::Renderer> cap = lid ? lid->GetComponentInChildren<Engine::Renderer>() : nullptr;
        const Ref<Engine::Renderer> top = body ? body->GetComponentInChildren<Engine::Renderer>() : nullptr;
        if (cap && top && IsDrawn(*cap)) {
            const float above = cap->GetBounds().GetMin().y - top->GetBounds().GetMax().y;
            EXPECT_LT(above, 8) << "on " << name << " the lid hangs " << above << " over the base as it leaves";
        }
        return;
    }
    float worst = 0;
    for (int frame = 0; frame < 90 && base && jar && base->GetObject().IsActiveInHierarchy(); ++frame) {
        const Vector2 on(base->GetBlenderAnchor()->GetPosition());
        if (IsOnScreen(on)) worst = std::max(worst, std::abs(jar->GetObject().GetPosition().x - on.x));
        player.StepSeconds(Engine::Time::FRAME);
    }
    EXPECT_LT(worst, 8) << "on " << name << " the jar stands " << worst << " beside its base as they leave";
}

/// Blends on past the shaking once, so that the jar splashes and the blender resets behind its flash, then blends
/// again and stops as soon as it shakes.
bool PlayBlend(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<BlendStepViewBase> view = step.As<BlendStepViewBase>();
    if (!view) return false;
    Ref<BlenderBase> base = WaitForBlender(player, view);
    if (!base) {
        ADD_FAILURE() << "no blender to run on " << name;
        return true;
    }
    const auto failed = [&] { return base->GetCurrentState() == BlenderBase::eState::FAILED; };
    if (const Ref<AutomaticBlender> blender = base.As<AutomaticBlender>()) {
        const Vector2 button(blender->GetBlendingButton()->GetObject().GetPosition());
        player.Press(button);
        EXPECT_TRUE(player.StepUntil([&] { return IsShaking(base); }, 10)) << "it never shook";
        ExpectTheShakeIsHeard(name);
        player.Shot(name, "2-middle");
        EXPECT_TRUE(player.StepUntil(failed, 6)) << "it never splashed";
        player.Release();
        player.StepSeconds(0.4f);
        player.Shot(name, "2-middle-splash");
        base = WaitForBlender(player, view);
        if (!base) {
            ADD_FAILURE() << "the blender never came back on " << name;
            return true;
        }
        player.StepSeconds(0.5f);
        player.Shot(name, "2-middle-again");
        player.Press(button);
        EXPECT_TRUE(player.StepUntil([&] { return IsShaking(base); }, 10)) << "it never shook again";
        player.StepSeconds(0.2f);
        player.Shot(name, "3-end");
        player.Release();
        WatchTheJarLeaveOnItsBase(player, view, base, name);
    } else if (const Ref<ManualBlender> crank = base.As<ManualBlender>()) {
        Crank(player, crank, 15, [&] { return IsShaking(base); });
        ExpectTheShakeIsHeard(name);
        player.Shot(name, "2-middle");
        Crank(player, crank, 1, [] { return false; });
        player.Shot(name, "3-end");
        WatchTheJarLeaveOnItsBase(player, view, base, name);
    }
    return true;
}

/// Blends a moment and stops, before the child goes home.
bool BeginBlend(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<BlendStepViewBase> view = step.As<BlendStepViewBase>();
    if (!view) return false;
    if (const Ref<AutomaticBlender> blender = WaitForBlender(player, view).As<AutomaticBlender>()) {
        player.Press(Vector2(blender->GetBlendingButton()->GetObject().GetPosition()));
        player.StepSeconds(1);
        player.Release();
    }
    return true;
}

const bool s_Added = AddTouchScript(PlayBlend, BeginBlend);

}

}
