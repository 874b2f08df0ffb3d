#include "game/menu/mainmenu/MainMenuScroller.h"

#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/presentation/rendering/PostProcessing.h"

#include <algorithm>
#include <optional>

namespace Doughvale::MainMenu {

REGISTER_TYPE(MainMenuBackground, Component);
REGISTER_TYPE(MainMenuScroller, Component);

void MainMenuBackground::AmbienceSprite::Describe(Fields<AmbienceSprite>& fields) {
    fields.Optional("sprites", &AmbienceSprite::Sprites);
    fields.Optional("isFormattable", &AmbienceSprite::IsFormattable);
    fields.Optional("spriteName", &AmbienceSprite::SpriteName);
}

std::string MainMenuBackground::AmbienceSprite::SpriteNameWithoutFormat() const {
    return SpriteName.size() > 3 ? SpriteName.substr(3) : std::string();
}

void MainMenuBackground::AmbienceSprite::Apply() {
    if (!PreviousSprites) PreviousSprites.emplace();
    PreviousSprites->clear();
    const std::string ambient = SpriteNameWithoutFormat();
    for (const Ref<KeltoSprite>& sprite : Sprites) {
        if (!sprite) continue;
        const std::string current = sprite->GetCurrentSprite();
        if (IsFormattable) {
            // A sprite that already shows the ambient picture stays as it is.
            if (current.find(ambient) != std::string::npos) continue;
            PreviousSprites->push_back(current);
            sprite->SwitchSprite(fmt::format(fmt::runtime(SpriteName), current));
        } else {
            PreviousSprites->push_back(current);
            sprite->SwitchSprite(SpriteName);
        }
    }
}

void MainMenuBackground::AmbienceSprite::ApplyPreviousSprites() {
    if (!PreviousSprites) return;
    for (size_t i = 0; i < std::min(Sprites.size(), PreviousSprites->size()); ++i)
        if (Sprites[i]) Sprites[i]->SwitchSprite((*PreviousSprites)[i]);
}

void MainMenuBackground::Describe(Fields<MainMenuBackground>& fields) {
    fields.Optional("parallaxValue", &MainMenuBackground::m_ParallaxValue);
    fields.Optional("backgroundAnchor", &MainMenuBackground::m_BackgroundAnchor);
    fields.Optional("ambience", &MainMenuBackground::m_Ambience);
    fields.Optional("sprites", &MainMenuBackground::m_Sprites);
    fields.Optional("layers", &MainMenuBackground::m_Layers);
    fields.Optional("factors", &MainMenuBackground::m_Factors);
}

void MainMenuBackground::Move(Vector3 offset) {
    if (m_BackgroundAnchor) m_BackgroundAnchor->Move(offset * m_ParallaxValue);
    for (size_t layer = 0; layer < m_Layers.size(); ++layer)
        if (m_Layers[layer]) m_Layers[layer]->Move(offset * (layer < m_Factors.size() ? m_Factors[layer] : 1.0f));
}

void MainMenuBackground::EnableAmbience() {
    if (m_Ambience) m_Ambience->ToggleEffect(true);
    for (AmbienceSprite& sprite : m_Sprites)
        sprite.Apply();
}

void MainMenuBackground::DisableAmbience() {
    if (m_Ambience) m_Ambience->ToggleEffect(false);
    for (AmbienceSprite& sprite : m_Sprites)
        sprite.ApplyPreviousSprites();
}

void MainMenuScroller::Describe(Fields<MainMenuScroller>& fields) {
    fields.Optional("camera", &MainMenuScroller::m_Camera);
    fields.Required("dessertAnchor", &MainMenuScroller::m_DessertAnchor);
    fields.Required("leftScrollLimit", &MainMenuScroller::m_LeftScrollLimit);
    fields.Required("leftScreenLimit", &MainMenuScroller::m_LeftScreenLimit);
    fields.Required("rightScrollLimit", &MainMenuScroller::m_RightScrollLimit);
    fields.Required("rightScreenLimit", &MainMenuScroller::m_RightScreenLimit);
    fields.Optional("background", &MainMenuScroller::m_Background);
    fields.Optional("uiButtonsToCancel", &MainMenuScroller::m_UIButtonsToCancel);
    fields.Optional("mainMenuView", &MainMenuScroller::m_MainMenuView);
    fields.Optional("deceleration", &MainMenuScroller::m_Deceleration);
    fields.Optional("dragSFX", &MainMenuScroller::m_DragSFX);
    fields.Optional("pressSFX", &MainMenuScroller::m_PressSFX);
    fields.Optional("pressPuff", &MainMenuScroller::m_PressPuff);
    fields.Optional("pressPuffCount", &MainMenuScroller::m_PressPuffCount);
}

void MainMenuScroller::WhenCreated() {
    RegisterTouchComponent();
    if (!TouchManager::IsInstanceNull())
        TouchManager::Instance()->OnTouchBegan.Add(this, &MainMenuScroller::OnFingerLanding);
    if (!m_Background && GetObject().GetParent())
        m_Background = GetObject().GetParent()->GetComponentInChildren<MainMenuBackground>();
    m_Direction = Vector3(SCROLL_SPEED, 0, 0);
    ResetTimer();
}

void MainMenuScroller::WhenDisabled() { Application::SetStepsPerPicture(1); }

void MainMenuScroller::WhenDestroyed() {
    if (!TouchManager::IsInstanceNull())
        TouchManager::Instance()->OnTouchBegan.Remove(this, &MainMenuScroller::OnFingerLanding);
    UnregisterTouchComponent();
}

void MainMenuScroller::RegisterTouchComponent() {
    m_TouchComponent = std::make_unique<TouchableComponent>(*this, true);
    m_TouchComponent->RegisterTouchComponent(TouchPriority::Interface6);
    TouchHandler& handler = m_TouchComponent->GetTouchHandler();
    // The dessert buttons under the finger still get the touch; the strip only watches it.
    handler.SwallowsTouches = false;
    handler.HandleMultipleTouch = true;
    handler.ShouldCancelPreviousTouches = true;
}

void MainMenuScroller::UnregisterTouchComponent() {
    if (m_TouchComponent) m_TouchComponent->UnregisterTouchComponent();
    m_TouchComponent.reset();
}

void MainMenuScroller::SetScrollingEnabled(bool isEnabled) {
    if (!isEnabled)
        UnregisterTouchComponent();
    else if (!m_TouchComponent)
        RegisterTouchComponent();
}

Vector3 MainMenuScroller::GetWorldPosition(Vector2 screenPosition) const {
    Ref<Camera> camera = m_Camera;
    if (!camera && !CameraManager::IsInstanceNull()) camera = CameraManager::Instance()->GetMainCamera();
    return camera ? camera->ScreenToWorldPoint(Vector3(screenPosition, 0)) : Vector3(screenPosition, 0);
}

bool MainMenuScroller::OnTouchBegan(const TouchEvent& evt) {
    // A finger refused while the strip arrives is not the strip's: its lift never comes here, and marked down it
    // would hold the strip's countdown for good.
    if (m_IsAutoScrolling) {
        if (!m_IsAutoScrollingCancellable) return false;
        m_IsAutoScrolling = false;
    }
    m_IsTouchDown = true;
    ResetTimer();
    m_FingerTrack.clear();
    m_InitialPosition = m_CurrentPosition = m_LastPosition = GetWorldPosition(evt.Position);
    m_ScrollStartTime = Time::Now();
    m_FingerTrack.emplace_back(m_CurrentPosition.x, ReportedAt(evt));
    m_CurrentVelocity = 0;
    m_IsScrollingMomentum = false;
    if (!IsOverButton(evt)) AnswerPress();
    return true;
}

void MainMenuScroller::AnswerPress() {
    if (m_PressSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_PressSFX);
    if (!m_PressPuff) return;
    SceneObject& puff = m_PressPuff->GetObject();
    puff.SetPosition(Vector3(m_InitialPosition.x, m_InitialPosition.y, puff.GetPosition().z));
    m_PressPuff->Emit(m_PressPuffCount);
}

bool MainMenuScroller::IsOverButton(const TouchEvent& evt) const {
    if (TouchManager::IsInstanceNull()) return false;
    const Ref<TouchManager> touches = TouchManager::Instance();
    for (const TouchHit& hit : touches->GetTouchHits(evt)) {
        const Ref<TouchHandler> handler =
            hit.ColliderTransform ? touches->FindTouchHandler(hit.ColliderTransform) : nullptr;
        if (handler && handler->IsEnabled && std::ranges::any_of(m_UIButtonsToCancel, [&](const Ref<UIButton>& button) {
                return button && button->GetTouchHandler() == handler;
            }))
            return true;
    }
    return false;
}

void MainMenuScroller::OnTouchMoved(const TouchEvent& evt) {
    m_ScrollStartTime = Time::Now();
    m_CurrentPosition = GetWorldPosition(evt.Position);
    ResetTimer();
    if (!m_CancelledButtons && std::abs(m_CurrentPosition.x - m_InitialPosition.x) > BUTTON_CANCEL_MOVE_THRESHOLD) {
        m_CancelledButtons = true;
        for (const Ref<UIButton>& button : std::vector(m_UIButtonsToCancel))
            if (button) button->CancelButton();
        if (m_DragSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_DragSFX);
    }
    // A finger that wobbles no further than a tap does leaves the strip where it is, so that the dessert it lifts
    // from, which it then opens, is the one it pressed; a strip once seen to move under it opens nothing.
    if (m_CancelledButtons) {
        MoveStrip(m_CurrentPosition.x - m_LastPosition.x);
        CheckLimits();
    }
    // The track keeps where the finger went, over what the fling's speed is taken over and the point before it. A
    // frame that saw the finger where it was adds nothing: a slow machine sees it stand still between its looks.
    const double now = ReportedAt(evt);
    if (m_FingerTrack.empty() || m_FingerTrack.back().first != m_CurrentPosition.x) {
        while (m_FingerTrack.size() > 2 && now - m_FingerTrack[1].second > FLING_SECONDS)
            m_FingerTrack.erase(m_FingerTrack.begin());
        m_FingerTrack.emplace_back(m_CurrentPosition.x, now);
        m_LastMoveTakenAt = Time::Real();
    }
    m_LastPosition = m_CurrentPosition;
    ScrolledEvent();
}

void MainMenuScroller::OnTouchEnded(const TouchEvent& evt) {
    m_IsTouchDown = false;
    const bool wasDragged = std::exchange(m_CancelledButtons, false);
    m_LastPosition = GetWorldPosition(evt.Position);
    // A touch taken from the strip, as by a card that comes over it, lets it go where it is, and so does a tap.
    if (evt.Phase != eFingerPhase::CANCELED && wasDragged) StartMomentum(LookedBefore(evt));
    ResetTimer();
}

void MainMenuScroller::StartMomentum(double lookedBeforeLift) {
    // The finger's own speed over its last moments, in real time; a finger that was seen resting before it lifted,
    // or never moved, lets the strip stay. A slow machine looks at the window seldom: a lift in the first look
    // after the last move may have come at once.
    if (m_FingerTrack.size() < 2) return;
    const auto& [lastX, lastTime] = m_FingerTrack.back();
    if (lookedBeforeLift - lastTime > RESTING_SECONDS) return;
    size_t first = m_FingerTrack.size() - 2;
    while (first > 0 && lastTime - m_FingerTrack[first - 1].second <= FLING_SECONDS)
        --first;
    const float dx = lastX - m_FingerTrack[first].first;
    const double dt = lastTime - m_FingerTrack[first].second;
    if (dx == 0 || dt <= 0) return;
    // The speed it went at, over the time from its last move to its lift: a finger that stops before it lets go
    // hardly sends the strip on, where a drag that paused a moment threw it as far as a flick.
    // The window seen after the last move taken in without the lift tells how long the finger at least rested.
    const double rest = std::max(lookedBeforeLift - m_LastMoveTakenAt, 0.0);
    const auto slowing = static_cast<float>(Time::FRAME / std::max(rest, static_cast<double>(Time::FRAME)));
    const float speed = dx / static_cast<float>(dt) * slowing;
    m_CurrentVelocity = std::abs(speed);
    m_ScrollDirectionModifier = speed > 0 ? 1.0f : -1.0f;
    m_IsScrollingMomentum = true;
    m_LastGlideTime = Time::Real();
    m_SetOff = {Time::Frame(), m_DessertAnchor->GetPosition().x};
}

void MainMenuScroller::Glide() {
    const double now = Time::Real();
    const auto seconds = static_cast<float>(std::clamp(now - m_LastGlideTime, 0.0, LONGEST_GLIDE_STEP));
    m_LastGlideTime = now;
    // The distance covered while the speed falls through this step, so that the whole glide is as long on any
    // machine.
    const float speed = m_CurrentVelocity;
    m_CurrentVelocity = std::max(speed - m_Deceleration * seconds, 0.0f);
    MoveStrip((speed + m_CurrentVelocity) / 2 * seconds * m_ScrollDirectionModifier);
    if (m_CurrentVelocity <= 0 || CheckLimits()) {
        m_CurrentVelocity = 0;
        m_IsScrollingMomentum = false;
    }
}

void MainMenuScroller::OnFingerLanding(const TouchEvent& evt) {
    if (!m_IsScrollingMomentum && !(m_IsAutoScrolling && m_IsAutoScrollingCancellable)) return;
    const std::vector<Finger>& pointers = Input::GetPointers();
    const auto isLanding = [](const Finger& finger) { return finger.Phase == eFingerPhase::BEGAN; };
    auto landing = std::ranges::find_if(
        pointers, [&](const Finger& finger) { return isLanding(finger) && finger.Id == evt.FingerId; });
    if (landing == pointers.end()) landing = std::ranges::find_if(pointers, isLanding);
    // Only a picture of the last moments tells where the strip was seen; without one it stops where it is.
    const bool isSeenLately = landing != pointers.end() && landing->SeenFrame > 0 &&
                              Time::Frame() - landing->SeenFrame <= static_cast<int>(REMEMBERED_FRAMES);
    if (isSeenLately) {
        std::optional<float> seen;
        if (landing->SeenFrame < m_SetOff.first)
            seen = m_SetOff.second;
        else if (const auto at = std::ranges::find(m_FramePositions, landing->SeenFrame, &std::pair<int, float>::first);
                 at != m_FramePositions.end())
            seen = at->second;
        if (seen) MoveStrip(*seen - m_DessertAnchor->GetPosition().x);
    }
    m_CurrentVelocity = 0;
    m_IsScrollingMomentum = false;
    m_IsAutoScrolling = false;
    ResetTimer();
}

const Engine::Finger* MainMenuScroller::FindFinger(const TouchEvent& evt) {
    const std::vector<Finger>& pointers = Input::GetPointers();
    const auto finger = std::ranges::find(pointers, evt.FingerId, &Finger::Id);
    return finger != pointers.end() ? &*finger : nullptr;
}

double MainMenuScroller::ReportedAt(const TouchEvent& evt) {
    const Finger* finger = FindFinger(evt);
    return finger ? finger->ReportedAt : Time::Real();
}

double MainMenuScroller::LookedBefore(const TouchEvent& evt) {
    const Finger* finger = FindFinger(evt);
    return finger ? finger->LookedBefore : Time::Real();
}

bool MainMenuScroller::IsAnyFingerDown() {
    return std::ranges::any_of(Input::GetPointers(), [](const Finger& finger) { return !finger.IsLifted(); });
}

void MainMenuScroller::MoveStrip(float offset) {
    const Vector3 step(offset, 0, 0);
    m_DessertAnchor->Move(step);
    if (m_Background) m_Background->Move(step);
}

void MainMenuScroller::EachFrame() {
    const float delta = Time::Delta();
    // A finger resting anywhere, also one whose touch the strip was made to let go of, keeps it from drifting off.
    if (m_IsTouchDown || IsAnyFingerDown()) ResetTimer();
    if (m_IsScrollingMomentum) {
        Glide();
    } else if (m_IsAutoScrolling) {
        if (m_PauseAutoScroll) {
            m_IsAutoScrolling = false;
            ResetTimer();
            return;
        }
        const Vector3 step = m_Direction * delta;
        m_CurrentPosition += step;
        m_DessertAnchor->SetPosition(m_CurrentPosition);
        if (m_Background) m_Background->Move(Vector3(step.x, 0, 0));
        if (CheckLimits()) {
            m_CurrentPosition = m_DessertAnchor->GetPosition();
            m_IsAutoScrolling = false;
            m_Direction = -m_Direction;
            ResetTimer();
        }
    }
    // The countdown is on game time: it holds while the game is paused.
    if (m_MainMenuView && m_MainMenuView->GetState() == Flow::ViewStateId::Opened && !m_PauseAutoScroll &&
        !m_IsAutoScrolling && !PauseManager::IsGamePaused()) {
        m_IdleTimeLeft -= delta;
        if (m_IdleTimeLeft <= 0) StartAutoScroll(true);
    }
    // The slow drift and the menu at rest between drifts need no more than half the pictures, and an untouched tablet
    // keeps its battery longer.
    Application::SetStepsPerPicture(IsUntouched() ? UNTOUCHED_STEPS_PER_PICTURE : 1);
}

void MainMenuScroller::AfterFrame() {
    m_FramePositions.emplace_back(Time::Frame(), m_DessertAnchor->GetPosition().x);
    while (m_FramePositions.size() > REMEMBERED_FRAMES)
        m_FramePositions.pop_front();
}

bool MainMenuScroller::IsUntouched() const {
    if (m_IsScrollingMomentum || m_PauseAutoScroll || m_IsTouchDown || !Input::GetTouches().empty() ||
        IsAnyFingerDown() || !m_MainMenuView)
        return false;
    // The new desserts' card waits over the resting menu, until the child taps it, as still as the menu itself.
    const Flow::ViewStateId state = m_MainMenuView->GetState();
    return state == Flow::ViewStateId::Opened ||
           (state == Flow::ViewStateId::FocusLost && !FlowManager::IsInstanceNull() &&
            FlowManager::Instance()->GetCurrentView() &&
            FlowManager::Instance()->GetCurrentView()->GetKey() == MainMenuView::NEW_DESSERTS_POPUP_VIEW);
}

void MainMenuScroller::StartAutoScroll(bool isCancellable) {
    if (m_TouchComponent) m_TouchComponent->GetTouchHandler().CancelAllTouches();
    m_IsAutoScrolling = true;
    m_IsScrollingMomentum = false;
    m_IsAutoScrollingCancellable = isCancellable;
    m_InitialPosition = m_CurrentPosition = m_LastPosition = m_DessertAnchor->GetPosition();
    m_SetOff = {Time::Frame(), m_CurrentPosition.x};
    ResetTimer();
}

bool MainMenuScroller::CheckLimits() {
    const float rightScroll = m_RightScrollLimit->GetPosition().x;
    const float rightScreen = m_RightScreenLimit->GetPosition().x;
    const float leftScroll = m_LeftScrollLimit->GetPosition().x;
    const float leftScreen = m_LeftScreenLimit->GetPosition().x;
    float shift = 0;
    if (rightScroll < rightScreen)
        shift = rightScreen - rightScroll;
    else if (leftScroll > leftScreen)
        shift = -(leftScroll - leftScreen);
    else
        return false;
    MoveStrip(shift);
    return true;
}

void MainMenuScroller::SnapTo(float xPosition) {
    MoveStrip(xPosition);
    CheckLimits();
}

}
