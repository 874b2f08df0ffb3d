/*
 * Decides in each frame whether the current item pours, from the device's tilt, the button or the
 * pour type, and manages the hint and button shown with it. The item has to be set and the tilt
 * switched on before EachFrame sends it BeginPouring or PausePouring. ActivateHint makes the hint
 * and button on first use and shows the hint. Switching off saves whether the button was being
 * held, so that the next pour can carry on from it. After DestroyTilt, the next request for the
 * hint makes new copies.
 */
#include "game/items/pouring/PouringTilt.h"

#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/pouring/IPouring.h"
#include "game/menu/audio/DoughvaleAudioManager.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/TiltButton.h"

namespace Kelto::Baking {

REGISTER_TYPE(PouringTilt, Component);
REGISTER_TYPE(DoughvalePouringTilt, PouringTilt);
REGISTER_TYPE(PourButtonPlace, Component);

void PouringTilt::Describe(Fields<PouringTilt>& fields) {
    fields.Optional("tiltHintTemplate", &PouringTilt::m_TiltHintTemplate);
    fields.Optional("tiltButtonTemplate", &PouringTilt::m_TiltButtonTemplate);
    fields.Optional("pourType", &PouringTilt::m_PourType);
    fields.Optional("oneTimePour", &PouringTilt::m_OneTimePour);
    fields.Optional("keepsButtonPlace", &PouringTilt::m_KeepsButtonPlace);
}

Ref<TiltHint> PouringTilt::GetTiltHint() {
    // The result is still null when there is no hint template or its copy holds no hint.
    if (!m_TiltHint) CreateTiltHintObject();
    return m_TiltHint;
}

namespace {

bool IsFingerDown() {
    // A finger anywhere on the screen counts, not just one on the button.
    return std::ranges::any_of(Input::GetPointers(), [](const Finger& finger) { return !finger.IsLifted(); });
}

}

void PouringTilt::SetIsActive(bool isActive) {
    if (isActive) {
        m_IsActive = true;
        return;
    }
    // The hold is read before the button is switched off. Doing this only while active keeps a
    // second call with false from overwriting what the first one saved.
    if (m_IsActive) {
        m_HeldThrough = m_TiltButton && m_TiltButton->GetButtonFired() && IsFingerDown();
        DisableHint();
        EnableTiltButton(false);
    }
    m_IsActive = false;
    m_PourContents = false;
}

void PouringTilt::ActivateHint() {
    if (!m_TiltHint) CreateTiltHintObject();
    if (!m_TiltHint) return;
    PlaceTiltButton();
    // The object is made active before its animation starts; DisableHint undoes the two in reverse
    // order.
    m_TiltHint->GetObject().SetActive(true);
    m_TiltHint->StartAnimation();
}

void PouringTilt::DisableHint() {
    if (!m_TiltHint) return;
    m_TiltHint->StopAnimation();
    m_TiltHint->GetObject().SetActive(false);
}

void PouringTilt::DestroyTilt() {
    if (m_TiltHint) m_TiltHint->GetObject().Destroy();
    m_TiltHint = nullptr;
    if (m_TiltButtonObject) m_TiltButtonObject->Destroy();
    // Set only when the button was made from its own template; DoughvalePouringTilt leaves it
    // null.
    m_TiltButtonObject = nullptr;
    m_TiltButton = nullptr;
}

void PouringTilt::EnableTiltButton(bool isEnabled) {
    if (m_TiltButton) m_TiltButton->GetObject().SetActive(isEnabled);
}

// A reading of -0.4 or -0.7 counts as tilted, -0.3 does not.
bool PouringTilt::IsTilted() const { return Input::GetAcceleration().x <= POURING_TILT_TRIGGER; }

void PouringTilt::EachFrame() {
    if (PauseManager::Instance()->IsPaused() || !m_IsActive || !m_PouringItem) return;
    // Any one of these is enough to pour. When none holds but the button has fired, neither call
    // is made, so the pour the button began is not paused. A one-time pour is not paused here
    // either.
    if (m_PourType == ePourType::AUTO_POUR || m_PourContents || IsTilted()) {
        m_PouringItem->BeginPouring();
    } else if (!m_OneTimePour && m_TiltButton && !m_TiltButton->GetButtonFired()) {
        m_PouringItem->PausePouring();
        EnableTiltButton(true);
        // A child who kept holding the button through the move to the next cup goes on pouring.
        if (m_HeldThrough && IsFingerDown()) m_TiltButton->Pour();
        // The carried hold ends for good once the finger lifts or the button has fired, so a later
        // touch elsewhere cannot start the pour.
        m_HeldThrough = m_HeldThrough && IsFingerDown() && !m_TiltButton->GetButtonFired();
    }
}

void PouringTilt::WhenDestroyed() {
    m_PouringItem = nullptr;
    DestroyTilt();
}

void PouringTilt::PlaceTiltHint(const Ref<SceneObject>& hintObject) {
    m_TiltHint = hintObject->GetComponentInChildren<TiltHint>(eSearch::INCLUDE_INACTIVE);
    if (!m_TiltHint) return;
    SceneObject& hint = m_TiltHint->GetObject();
    // Only x and y are centred; z keeps the hint's own depth.
    hint.SetPosition({0, 0, hint.GetPosition().z});
    hint.SetActive(false);
}

void PouringTilt::PlaceTiltButton() {
    if (!m_TiltButton || m_KeepsButtonPlace) return;
    // While one step's scene gives way to the next both are loaded: the newest, found last, is the one that pours.
    const std::vector<Ref<PourButtonPlace>> places = FindComponents<PourButtonPlace>();
    // ActivateHint comes through here each time, so an existing button moves along to a new step's
    // place; with no place it stays where it is.
    if (places.empty()) return;
    SceneObject& button = m_TiltButton->GetObject();
    const Vector3 at = places.back()->GetObject().GetPosition();
    button.SetPosition({at.x, at.y, button.GetPosition().z});
}

void PouringTilt::LinkTiltButton(const Ref<SceneObject>& holder) {
    // Inactive objects have to be searched: when the button sits inside the hint, PlaceTiltHint
    // has already hidden it.
    m_TiltButton = holder->GetComponentInChildren<TiltButton>(eSearch::INCLUDE_INACTIVE);
    if (m_TiltButton) m_TiltButton->SetPouringTilt(this);
}

void PouringTilt::CreateTiltHintObject() {
    const Ref<SceneObject> hint = m_TiltHintTemplate ? Instantiate(m_TiltHintTemplate) : nullptr;
    if (m_TiltButtonTemplate) m_TiltButtonObject = Instantiate(m_TiltButtonTemplate);
    if (!hint) return;
    PlaceTiltHint(hint);
    if (m_TiltButtonObject) LinkTiltButton(m_TiltButtonObject);
}

void DoughvalePouringTilt::ActivateHint() {
    // Called first, so that the hint appears even when the return below skips the voice.
    PouringTilt::ActivateHint();
    // The line needs the saved flag and a voice to say it; a kitchen without them only shows the hint.
    if (Saving::SaveManager::IsInstanceNull() || BakingVOController::IsInstanceNull()) return;
    Doughvale::DoughvaleAudioManager::PlayTiltVO();
}

// The button is looked up in the hint's own copy, so m_TiltButtonTemplate plays no part here.
void DoughvalePouringTilt::CreateTiltHintObject() {
    const Ref<SceneObject> hint = m_TiltHintTemplate ? Instantiate(m_TiltHintTemplate) : nullptr;
    if (!hint) return;
    PlaceTiltHint(hint);
    LinkTiltButton(hint);
}

}
