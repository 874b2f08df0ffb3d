/*
 * Drives the main menu's customers, its camera and the passers-by in the background. A controller
 * listens to the orders service; on an update it takes down the customer it has, builds a new one
 * if the dessert's order is open and the level is reached, and reports the result through its
 * callback. The customer then runs on its own timers, from idle to blink or reaction and back, and
 * hands three-part reactions to a loop component that plays on the same animator. Each frame the
 * passers-by code asks the controllers for their current customers and fades the neighbours they
 * cover. The camera part works apart from the rest.
 */
#include "game/menu/mainmenu/MainMenuPuppet.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/foundation/time/DelayCall.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/audio/DoughvaleAudioManager.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/orders/DoughvaleOrdersService.h"
#include "game/menu/progression/ProgressionService.h"

#include <algorithm>
#include <optional>

namespace Doughvale::MainMenu {

using Kelto::Animations::KeltoAnimator;
using Kelto::Baking::DoughvaleOrder;
using Kelto::Baking::DoughvaleOrdersService;
using Kelto::Baking::IBakingOrdersService;

REGISTER_TYPE(MainMenuPuppetLoopReaction, Component);
REGISTER_TYPE(MainMenuPuppet, Component);
REGISTER_TYPE(MainMenuPuppetController, Component);
REGISTER_TYPE(MainMenuCamera, Component);
REGISTER_TYPE(BackgroundCharacters, Component);
REGISTER_TYPE(PassersbyMakeWay, Component);

namespace {

// Presence is judged by length, so a clip of zero length counts as missing, as does an empty name
// or a null animator.
bool HasClipNamed(const Ref<KeltoAnimator>& animator, const std::string& name) {
    return animator && !name.empty() && animator->GetAnimationClipLength(name) > 0;
}

// Gives 0 for an unnamed clip or a null animator, so callers can add up optional parts without
// testing each one.
float LengthOf(const Ref<KeltoAnimator>& animator, const std::string& name) {
    return animator && !name.empty() ? animator->GetAnimationClipLength(name) : 0;
}

}

// The loop reaction

void MainMenuPuppetLoopReaction::Describe(Fields<MainMenuPuppetLoopReaction>& fields) {
    fields.Optional("animator", &MainMenuPuppetLoopReaction::m_Animator);
}

// Must run before PlayAnimation. The animator passed here replaces the described one, and it has
// to be set before the two lengths are measured from it.
void MainMenuPuppetLoopReaction::Initialize(std::string loopAnimation, Ref<KeltoAnimator> animator,
                                            std::string startAnimation, std::string endAnimation) {
    m_LoopAnimation = std::move(loopAnimation);
    m_Animator = animator;
    m_StartAnimation = std::move(startAnimation);
    m_EndAnimation = std::move(endAnimation);
    m_StartClipLength = LengthOf(m_Animator, m_StartAnimation);
    m_EndClipLength = LengthOf(m_Animator, m_EndAnimation);
}

// Without a loop clip nothing starts, even if a way in or out is named.
void MainMenuPuppetLoopReaction::PlayAnimation(float playTime) {
    if (!HasClipNamed(m_Animator, m_LoopAnimation)) return;
    m_TotalPlayTime = playTime;
    PlayClip();
}

// endTime is a point on the clock that runs through the whole reaction, not the length of this
// clip.
void MainMenuPuppetLoopReaction::Play(const std::string& clip, eWrapMode wrap, float endTime) {
    m_CurrentClipPlaying = clip;
    m_CurrentClipTimeEnd = endTime;
    m_Animator->Play(clip, {.WrapMode = wrap});
    m_PlayingClip = true;
}

void MainMenuPuppetLoopReaction::PlayClip() {
    if (!m_Animator) return;
    if (m_CurrentClipPlaying.empty() && m_CurrentTime == 0) {
        if (m_StartAnimation.empty())
            Play(m_LoopAnimation, eWrapMode::Loop, m_TotalPlayTime - m_StartClipLength - m_EndClipLength);
        else
            Play(m_StartAnimation, eWrapMode::ClampForever, m_StartClipLength);
    } else if (m_CurrentClipPlaying == m_StartAnimation && !m_StartAnimation.empty()) {
        // The clock already holds the time of the way in, so only the way out is taken off the
        // total.
        Play(m_LoopAnimation, eWrapMode::Loop, m_TotalPlayTime - m_EndClipLength);
    } else if (m_CurrentClipPlaying == m_LoopAnimation && !m_EndAnimation.empty()) {
        Play(m_EndAnimation, eWrapMode::ClampForever, m_TotalPlayTime);
    } else {
        // Reached after the way out, or straight after the loop when no way out is named; the loop
        // has then filled the time up to the total.
        Reset();
    }
}

// Clears the progress but keeps the clip names and lengths, so PlayAnimation can run the same
// reaction again. The animator is not touched: the return to idle is the customer's own task.
void MainMenuPuppetLoopReaction::Reset() {
    m_TotalPlayTime = 0;
    m_CurrentTime = 0;
    m_CurrentClipTimeEnd = 0;
    m_PlayingClip = false;
    m_CurrentClipPlaying.clear();
}

void MainMenuPuppetLoopReaction::EachFrame() {
    if (!m_PlayingClip) return;
    m_CurrentTime += Time::Delta();
    if (m_CurrentTime <= m_CurrentClipTimeEnd) return;
    // Cleared before the next stage is chosen; Play sets it again if another clip follows,
    // otherwise the component rests.
    m_PlayingClip = false;
    PlayClip();
}

// The customer

void MainMenuPuppet::Describe(Fields<MainMenuPuppet>& fields) {
    fields.Required("puppetAnimator", &MainMenuPuppet::m_PuppetAnimator);
}

// Stays null when the object carries no loop component, and PlayLoopedAnimation then does nothing.
void MainMenuPuppet::WhenCreated() { m_LoopReaction = GetComponent<MainMenuPuppetLoopReaction>(); }

void MainMenuPuppet::Initialize(const std::string& puppetName, const std::string& idleAnimation,
                                const std::string& /*bubbleInnerRecipeTag*/, bool /*enableBubble*/) {
    m_PuppetName = puppetName;
    m_IdleAnimation = idleAnimation;
    GetObject().SetLocalPosition(Vector3(0));
    GetObject().SetLocalRotation(Quaternion(1, 0, 0, 0));
    PlayIdle(true);
    m_IdleAnimationLength = LengthOf(m_PuppetAnimator, IDLE_ANIMATION);
    m_BlinkAnimationLength = LengthOf(m_PuppetAnimator, BLINKING_ANIMATION);
    const int rounds = Random::Range(MIN_RANDOM_TIME_REACTION, MAX_RANDOM_TIME_REACTION);
    // The wait is one blink plus a random whole number of idle rounds, so it differs between
    // customers. A blink of 0.5 s, an idle of 2 s and 3 rounds give 6.5 s. It is drawn once here
    // and kept for later blinks.
    m_IdleTime = m_BlinkAnimationLength + m_IdleAnimationLength * static_cast<float>(rounds);
}

bool MainMenuPuppet::HasClip(const std::string& name) const { return HasClipNamed(m_PuppetAnimator, name); }

// Starts the blink timer together with the idle clip; if that clip is missing, neither starts.
void MainMenuPuppet::PlayIdle(bool randomTime) {
    if (!HasClip(m_IdleAnimation)) return;
    if (!randomTime) {
        StartIdleTimer();
        m_PuppetAnimator->Play(m_IdleAnimation, {.WrapMode = eWrapMode::Loop});
        return;
    }
    DelayCall::BySeconds(Random::Range(0.0f, 1.0f), {this, [this] {
                                                         // Up to a second has passed since the clip was
                                                         // checked, so the animator is tested again.
                                                         if (!m_PuppetAnimator) return;
                                                         StartIdleTimer();
                                                         m_PuppetAnimator->Play(m_IdleAnimation,
                                                                                {.WrapMode = eWrapMode::Loop});
                                                     }});
}

// During a reaction the blink is dropped, not queued: the timer just starts over. After a blink
// that does play, PlayIdle starts it over once more, so the wait counts from the blink's end.
void MainMenuPuppet::PlayInternalReaction() {
    if (!m_IsReacting) PlayReaction(BLINKING_ANIMATION);
    StartIdleTimer();
}

// Restarts the clock, so a new reaction replaces the time left of an earlier one instead of adding
// to it.
void MainMenuPuppet::React(float seconds) {
    m_CurrentTime = 0;
    m_ReactionTime = seconds;
    m_IsReacting = true;
}

// A missing clip leaves whatever is playing, and its timing, as it was.
void MainMenuPuppet::PlayReaction(const std::string& animationName, const std::string& /*bubbleAnimationFormat*/) {
    if (!HasClip(animationName)) return;
    m_PuppetAnimator->Play(animationName, {.WrapMode = eWrapMode::ClampForever});
    React(m_PuppetAnimator->GetAnimationClipLength(animationName));
}

// loopTime covers the loop alone. With 3 s of loop, 0.5 s in and 0.7 s out, the total is 4.2 s.
// The customer and the loop component both get that total: one to know when to idle again, the
// other to time its clips.
void MainMenuPuppet::PlayLoopedAnimation(const std::string& loopAnimationName, float loopTime,
                                         const std::string& startAnimationName, const std::string& endAnimationName) {
    if (!m_LoopReaction || !HasClip(loopAnimationName)) return;
    m_LoopReaction->Initialize(loopAnimationName, m_PuppetAnimator, startAnimationName, endAnimationName);
    const float total =
        loopTime + LengthOf(m_PuppetAnimator, startAnimationName) + LengthOf(m_PuppetAnimator, endAnimationName);
    React(total);
    m_LoopReaction->PlayAnimation(total);
}

void MainMenuPuppet::EachFrame() {
    // Zero still counts as running; the blink comes on the frame that takes the timer below it.
    if (m_IdleTimerLeft >= 0) {
        m_IdleTimerLeft -= Time::Delta();
        if (m_IdleTimerLeft < 0) PlayInternalReaction();
    }
    if (!m_IsReacting) return;
    m_CurrentTime += Time::Delta();
    if (m_CurrentTime <= m_ReactionTime) return;
    m_IsReacting = false;
    PlayIdle(false);
}

// Who stands beside a dessert

void MainMenuPuppetController::Describe(Fields<MainMenuPuppetController>& fields) {
    fields.Required("dessertId", &MainMenuPuppetController::m_DessertID);
    fields.Required("anchor", &MainMenuPuppetController::m_PuppetAnchor);
    fields.Optional("idleAnimation", &MainMenuPuppetController::m_IdleAnimation);
}

// Set the callback before the component starts to hear of the first customer too, as WhenStarted
// already calls UpdatePuppet.
void MainMenuPuppetController::Initialize(Callback<void(Ref<MainMenuPuppet>)> onPuppetUpdated) {
    m_PuppetUpdated = std::move(onPuppetUpdated);
}

void MainMenuPuppetController::WhenStarted() {
    // The two order events belong to the concrete service. If the cast yields null, nothing is
    // subscribed and no customer appears.
    m_OrderService = std::dynamic_pointer_cast<DoughvaleOrdersService>(CoreServices::Get<IBakingOrdersService>());
    if (m_OrderService) {
        m_OrderService->AvailableOrdersUpdateAction.Add(this, &MainMenuPuppetController::UpdatePuppet);
        m_OrderService->EventOrdersUpdateAction.Add(this, &MainMenuPuppetController::UpdatePuppet);
    }
    m_ProgressionService = DoughvaleServices::Get<Progression::ProgressionService>();
    // Orders may already be open, so the first look does not wait for an event.
    UpdatePuppet();
}

void MainMenuPuppetController::WhenDestroyed() {
    // The handlers come off while the service is still held, or its events would go on calling a
    // destroyed component.
    if (m_OrderService) {
        m_OrderService->AvailableOrdersUpdateAction.Remove(this, &MainMenuPuppetController::UpdatePuppet);
        m_OrderService->EventOrdersUpdateAction.Remove(this, &MainMenuPuppetController::UpdatePuppet);
    }
    m_OrderService.reset();
    m_ProgressionService.reset();
    m_PuppetUpdated = {};
}

// Rebuilds from scratch: a standing customer is removed even if its order has not changed, so its
// idle and timers begin anew. The callback runs at the end in every case, with null when nobody
// stands here.
void MainMenuPuppetController::UpdatePuppet() {
    if (m_Puppet) Deactivate();
    if (!m_Puppet && !m_DessertID.empty()) {
        m_Order = m_OrderService
                      ? std::dynamic_pointer_cast<DoughvaleOrder>(m_OrderService->GetOrderForDessert(m_DessertID))
                      : nullptr;
        const auto reward = m_ProgressionService ? m_ProgressionService->GetDessert(m_DessertID) : std::nullopt;
        // A reward exists only if the progression service does, so the service needs no test of
        // its own here. A dessert of level 5 gets its customer at player level 5, not at 4. The
        // order stays in m_Order even when this test fails, so GetOrder can return one while
        // GetPuppet is null.
        if (m_PuppetAnchor && reward && m_Order && m_ProgressionService->GetCurrentLevel() >= reward->GetLevel() &&
            !m_Order->IsCompleted()) {
            const std::string customer = m_Order->GetOrderer();
            // The pattern is filled in with the customer's name at run time, so a pattern that
            // does not fit its argument fails only then.
            const std::string path = fmt::format(fmt::runtime(DoughvaleConstants::CUSTOMER_PUPPET_PATH), customer);
            if (const auto original = Resources::Load<SceneObject>(path)) {
                const Ref<SceneObject> made = Instantiate(original.Get(), {.Parent = m_PuppetAnchor});
                made->SetLocalScale(Vector3(1));
                made->SetLocalPosition(Vector3(0));
                m_Puppet = made->GetComponent<MainMenuPuppet>();
                if (m_Puppet) m_Puppet->Initialize(customer, m_IdleAnimation);
            } else {
                Log::Error(R"(The customer "{0}" has no puppet at "{1}".)", customer, path);
            }
        }
    }
    if (m_PuppetUpdated) m_PuppetUpdated(m_Puppet);
}

// Does not tell the callback; only UpdatePuppet does. Clearing m_Puppet lets UpdatePuppet build
// the next customer.
void MainMenuPuppetController::Deactivate() {
    m_Order.reset();
    if (m_Puppet) m_Puppet->GetObject().DestroyNow();
    m_Puppet = nullptr;
}

// The voice line plays even when no customer is there to react.
void MainMenuPuppetController::PlayReaction(const std::string& animationName) {
    if (m_Order && m_Puppet) m_Puppet->PlayReaction(animationName);
    DoughvaleAudioManager::PlayUnavailableDessertVO();
}

// The menu's camera and the passers-by

void MainMenuCamera::WhenStarted() {
    if (CameraManager::IsInstanceNull()) return;
    if (const Ref<Camera> main = CameraManager::Instance()->GetMainCamera()) main->SetEnabled(false);
}

void MainMenuCamera::EachFrame() {
    // Screens that switch every camera back on when they go (a loading screen, the settings) would have the menu
    // drawn twice: the main camera rests again as long as the menu's own draws.
    if (CameraManager::IsInstanceNull()) return;
    const Ref<Camera> own = GetComponent<Camera>();
    const Ref<Camera> main = CameraManager::Instance()->GetMainCamera();
    // If the menu's own camera is itself the main one, it must not be switched off, hence the
    // comparison.
    if (own && own->IsEnabled() && main && main != own && main->IsEnabled()) main->SetEnabled(false);
}

// Switches the main camera on whatever its state was when the menu opened.
void MainMenuCamera::WhenDestroyed() {
    if (CameraManager::IsInstanceNull()) return;
    if (const Ref<Camera> main = CameraManager::Instance()->GetMainCamera()) main->SetEnabled(true);
}

void BackgroundCharacters::Describe(Fields<BackgroundCharacters>& fields) {
    fields.Optional("characterLayouts", &BackgroundCharacters::m_CharacterLayouts);
}

void BackgroundCharacters::SetActiveLayout(bool ordersAvailible) {
    // An index can only be drawn from a list that is not empty.
    if (m_CharacterLayouts.empty() || !ordersAvailible) return;
    if (const Ref<SceneObject> layout = m_CharacterLayouts[Random::Index(m_CharacterLayouts.size())])
        layout->SetActive(true);
}

void PassersbyMakeWay::Describe(Fields<PassersbyMakeWay>& fields) {
    fields.Optional("customers", &PassersbyMakeWay::m_Customers);
}

namespace {

/// Where the object's pictures are drawn, none when it draws nothing.
std::optional<Bounds> DrawnArea(const SceneObject& object) {
    std::optional<Bounds> area;
    for (const Ref<Renderer>& picture : object.GetComponentsInChildren<Renderer>()) {
        if (!picture->IsEnabled() || !picture->GetObject().IsActiveInHierarchy()) continue;
        const Bounds bounds = picture->GetBounds();
        // An empty picture would otherwise stretch the joined area to wherever it happens to lie.
        if (bounds.Size.x <= 0 || bounds.Size.y <= 0) continue;
        if (area)
            area->Encapsulate(bounds);
        else
            area = bounds;
    }
    return area;
}

// Depth is ignored, so things one behind the other still overlap. Edges that merely touch do not:
// spans of 0 to 2 and 2 to 3 are apart, 0 to 2 and 1.9 to 3 overlap.
bool OverlapOnScreen(const Bounds& a, const Bounds& b) {
    return a.GetMin().x < b.GetMax().x && b.GetMin().x < a.GetMax().x && a.GetMin().y < b.GetMax().y &&
           b.GetMin().y < a.GetMax().y;
}

}

void PassersbyMakeWay::EachFrame() {
    std::vector<Bounds> customers;
    for (const Ref<MainMenuPuppetController>& customer : m_Customers)
        if (const Ref<MainMenuPuppet> puppet = customer ? customer->GetPuppet() : nullptr;
            puppet && puppet->GetObject().IsActiveInHierarchy())
            if (const std::optional<Bounds> area = DrawnArea(puppet->GetObject())) customers.push_back(*area);
    // The share of a full fade that fits in this frame: at 0.05 s a frame the step is 0.2, so a
    // neighbour is gone after five frames.
    const float step = Time::Delta() / FADE_SECONDS;
    for (const Ref<SceneObject>& layout : GetObject().GetChildren()) {
        if (!layout || !layout->IsActiveInHierarchy()) continue;
        for (const Ref<SceneObject>& neighbour : layout->GetChildren()) {
            const std::vector<Ref<Kelto::Sprites::KeltoSprite>> pictures =
                neighbour->GetComponentsInChildren<Kelto::Sprites::KeltoSprite>();
            if (pictures.empty()) continue;
            const std::optional<Bounds> area = DrawnArea(*neighbour);
            // A neighbour that draws nothing has no area, counts as uncovered and so moves back
            // towards full alpha.
            const bool hidden = area && std::ranges::any_of(customers, [&](const Bounds& customer) {
                                    return OverlapOnScreen(*area, customer);
                                });
            // The first picture stands for the whole neighbour, whose pictures all receive the
            // same alpha below.
            const float alpha = pictures.front()->GetAlpha();
            const float next = hidden ? std::max(0.0f, alpha - step) : std::min(1.0f, alpha + step);
            // The clamps land exactly on 0 or 1, so a finished fade compares equal and writes
            // nothing more.
            if (next == alpha) continue;
            for (const Ref<Kelto::Sprites::KeltoSprite>& picture : pictures)
                picture->SetAlpha(next);
        }
    }
}

}
