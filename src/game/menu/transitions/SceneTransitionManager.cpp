/*
 * Closes and opens a hole in a full-screen mask by writing a fill ratio to the mask's material,
 * where 1 is open and 0 is closed. The manager loads the mask prefab once, calls Prepare on it and
 * forwards requests to it. A timed request stores its callback, picks the black or white mask, and
 * is then advanced by EachFrame until Complete. Completion travels back in two steps: the
 * transition calls the manager's OnTransitionComplete, which calls the caller's own callback.
 * Without a loaded prefab the manager completes timed requests at once.
 */
#include "game/menu/transitions/SceneTransitionManager.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"

namespace Doughvale::Transitions {

REGISTER_TYPE(SceneTransition, Component);
REGISTER_TYPE(SceneTransitionManager, SingletonComponentBase);

void SceneTransition::Describe(Fields<SceneTransition>& fields) {
    fields.Optional("showSFX", &SceneTransition::m_ShowSFX);
    fields.Optional("hideSFX", &SceneTransition::m_HideSFX);
    fields.Optional("easeOnHide", &SceneTransition::m_EaseOnHide);
    fields.Optional("easeOnShow", &SceneTransition::m_EaseOnShow);
    // The blocker and both masks are required because the code below uses them without a null
    // check, whereas Start tests the sounds before playing them.
    fields.Required("touchBlocker", &SceneTransition::m_TouchBlocker);
    fields.Required("pometteBlackTransitionRenderer", &SceneTransition::m_PometteBlackTransitionRenderer);
    fields.Required("pometteWhiteTransitionRenderer", &SceneTransition::m_PometteWhiteTransitionRenderer);
}

// Has to run before the first transition: SetRatio reads back the screen ratio written here, and
// treats a ratio that isn't positive as a reason not to set a cover hole.
void SceneTransition::Prepare() {
    m_TouchBlocker->SetEnabled(false);
    const Vector3 scale = GetObject().GetLocalScale();
    for (const Ref<Renderer>& mask : {m_PometteBlackTransitionRenderer, m_PometteWhiteTransitionRenderer}) {
        mask->GetObject().SetActive(false);
        // Height over width: a mask scaled to 16 by 9 gets 9 / 16 = 0.5625.
        mask->GetMaterial()->SetFloat(SHADER_SCREEN_RATIO_KEY, scale.y / scale.x);
    }
    // Black is the choice until a request selects a colour, so SetRatio has a mask to write to
    // from here on.
    m_PometteTransitionRenderer = m_PometteBlackTransitionRenderer;
}

// Leaves exactly one mask active, so a change of colour can't leave both drawn on top of each
// other. As it switches the chosen mask on, a caller that wants nothing shown must switch it off
// again.
void SceneTransition::SelectMask(eTransitionColor color) {
    const Ref<Renderer> chosen =
        color == eTransitionColor::White ? m_PometteWhiteTransitionRenderer : m_PometteBlackTransitionRenderer;
    const Ref<Renderer> other = chosen == m_PometteWhiteTransitionRenderer ? m_PometteBlackTransitionRenderer
                                                                           : m_PometteWhiteTransitionRenderer;
    m_PometteTransitionRenderer = chosen;
    chosen->GetObject().SetActive(true);
    other->GetObject().SetActive(false);
}

// Writes the fill, then works out the box around the hole from the centre and screen ratio already
// in the material, so those must be set beforehand.
void SceneTransition::SetRatio(float ratio) {
    if (!m_PometteTransitionRenderer) return;
    const std::shared_ptr<Material>& material = m_PometteTransitionRenderer->GetMaterial();
    material->SetFloat(SHADER_FILL_KEY, ratio);
    // Until its colour starts fading, the mask hides all but the box round its hole, as its shader draws it: what lies
    // behind need be drawn only there.
    const float size = std::max(4 * ratio * ratio, 1e-6f);
    const float screenRatio = material->GetFloat(SHADER_SCREEN_RATIO_KEY);
    const Vector2 centre(material->GetFloat(SHADER_X_RATIO_KEY), material->GetFloat(SHADER_Y_RATIO_KEY));
    // A hole so small that it would let through less than half a step of a colour's 256 lets nothing through.
    const Vector2 half =
        size * 250 < 1.0f / 512 ? Vector2(0) : Vector2(size / 2, size / 2 / std::max(screenRatio, 1e-6f));
    // The hole is passed on only while the mask is opaque outside it. In the other cases nullopt
    // withdraws it, so a box from an earlier frame isn't left in force.
    const bool hides = ratio <= FADE_START && screenRatio > 0 && material->GetColor().a >= 1;
    m_PometteTransitionRenderer->SetCoverHole(hides ? std::optional(Rect::FromMinMax(centre - half, centre + half))
                                                    : std::nullopt);
}

// The callback is stored before the early exit because Complete takes it from there. If the screen
// is already hidden, only the mask's colour can change, and the callback runs within this call.
void SceneTransition::HideScreenPomette(Vector3 position, float time, eTransitionColor color, Callback<> onDone) {
    m_OnTransitionComplete = std::move(onDone);
    SelectMask(color);
    if (m_IsScreenHidden) return Complete();
    Start(position, time, true);
}

void SceneTransition::ShowScreenPomette(Vector3 position, float time, eTransitionColor color, Callback<> onDone) {
    m_OnTransitionComplete = std::move(onDone);
    SelectMask(color);
    if (!m_IsScreenHidden) {
        // SelectMask has just activated the mask, which would otherwise appear over a screen that
        // is already open.
        m_PometteTransitionRenderer->GetObject().SetActive(false);
        return Complete();
    }
    Start(position, time, false);
}

// Sets up the run that EachFrame then advances, starting from fully open when hiding and fully
// closed when showing.
void SceneTransition::Start(Vector3 position, float time, bool isHiding) {
    const Vector3 size = GetObject().GetLocalScale();
    m_PometteTransitionRenderer->GetObject().SetActive(true);
    const auto material = m_PometteTransitionRenderer->GetMaterial();
    // Shifts a position measured from the mask's centre into the range 0 to 1: with a width of 16,
    // x = -8 gives 0, x = 0 gives 0.5 and x = 8 gives 1.
    material->SetFloat(SHADER_X_RATIO_KEY, (position.x + size.x / 2) / size.x);
    material->SetFloat(SHADER_Y_RATIO_KEY, (position.y + size.y / 2) / size.y);
    // Comes after the centre is written, since SetRatio reads it back to place the hole.
    SetRatio(isHiding ? 1.0f : 0.0f);
    m_CurrentTime = 0;
    m_TotalTransitionTime = time;
    m_IsHidingScreen = isHiding;
    m_IsShowingScreen = !isHiding;
    // Stays enabled for the whole run; Complete turns it off.
    m_TouchBlocker->SetEnabled(true);
    if (const auto& sound = isHiding ? m_HideSFX : m_ShowSFX; sound && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlaySFX(sound);
}

void SceneTransition::EachFrame() {
    if (!IsRunning()) return;
    m_CurrentTime += Time::Delta();
    // A time of zero or less counts as finished, which also avoids dividing by zero.
    const float progress = m_TotalTransitionTime > 0 ? Math::Clamp01(m_CurrentTime / m_TotalTransitionTime) : 1.0f;
    // Hiding runs the eased value backwards: halfway through, IN_CUBIC gives 0.125, so the ratio
    // is 0.875. Showing uses the value as it is.
    if (m_IsHidingScreen)
        SetRatio(1 - Eased(m_EaseOnHide, progress));
    else
        SetRatio(Eased(m_EaseOnShow, progress));
    // The final ratio has been written by now, so the mask is at its end position before the
    // callback runs. The comparison lets a run that lands exactly on its total time finish one
    // frame later.
    if (m_CurrentTime <= m_TotalTransitionTime) return;
    if (m_IsHidingScreen) {
        m_IsScreenHidden = true;
    } else {
        m_IsScreenHidden = false;
        // An open mask has nothing left to draw. After hiding, the mask stays active, as it is
        // what covers the screen.
        m_PometteTransitionRenderer->GetObject().SetActive(false);
    }
    Complete();
}

// The flags and the blocker are reset and the slot is emptied before the callback is called, so
// the callback may start another transition at once without its settings or its own callback being
// wiped afterwards.
void SceneTransition::Complete() {
    m_IsHidingScreen = m_IsShowingScreen = false;
    m_TouchBlocker->SetEnabled(false);
    if (Callback<> done = std::exchange(m_OnTransitionComplete, nullptr)) done();
}

void SceneTransition::HideScreenImmediate(eTransitionColor color) {
    m_IsScreenHidden = true;
    m_IsHidingScreen = m_IsShowingScreen = false;
    // Selecting comes first because SetRatio writes to the mask selected at that moment.
    SelectMask(color);
    SetRatio(0);
}

void SceneTransition::ShowScreenImmediate() {
    m_IsScreenHidden = false;
    m_IsHidingScreen = m_IsShowingScreen = false;
    // No mask is selected before Prepare has run, so there is nothing to switch off.
    if (!m_PometteTransitionRenderer) return;
    m_PometteTransitionRenderer->GetObject().SetActive(false);
    SetRatio(1);
}

void SceneTransitionManager::Describe(Fields<SceneTransitionManager>& fields) {
    fields.Optional("position", &SceneTransitionManager::m_Position);
    fields.Optional("transitionTime", &SceneTransitionManager::m_TransitionTime);
}

// If the prefab can't be loaded or lacks the component, m_Transition stays null, and the other
// methods check for that.
void SceneTransitionManager::Initialize() {
    SingletonComponent::Initialize();
    const auto original = Resources::Load<SceneObject>(SCENE_TRANSITION_PATH);
    if (!original) return;
    const Ref<SceneObject> copy = Instantiate(original.Get(), {.Parent = &GetObject()});
    m_Transition = copy->GetComponent<SceneTransition>();
    if (m_Transition) m_Transition->Prepare();
}

void SceneTransitionManager::OnTransitionComplete() {
    // The slot is emptied before the call, so a callback that asks for the next transition can
    // store a new one here.
    if (Callback<> done = std::exchange(m_OnTransitionComplete, nullptr)) done();
}

// The caller's callback is kept here and the transition gets this manager's method instead. With
// no transition the callback runs straight away, so code waiting for the cover still goes on.
void SceneTransitionManager::HideScreenPomette(Vector3 position, Callback<> onDone, float timeToHide,
                                               eTransitionColor color) {
    m_OnTransitionComplete = std::move(onDone);
    if (m_Transition)
        m_Transition->HideScreenPomette(position, timeToHide, color,
                                        {this, &SceneTransitionManager::OnTransitionComplete});
    else
        OnTransitionComplete();
}

void SceneTransitionManager::ShowScreenPomette(Vector3 position, Callback<> onDone, float timeToShow,
                                               eTransitionColor color) {
    m_OnTransitionComplete = std::move(onDone);
    if (m_Transition)
        m_Transition->ShowScreenPomette(position, timeToShow, color,
                                        {this, &SceneTransitionManager::OnTransitionComplete});
    else
        OnTransitionComplete();
}

void SceneTransitionManager::HideScreenImmediate(eTransitionColor color) {
    if (m_Transition) m_Transition->HideScreenImmediate(color);
}

void SceneTransitionManager::ShowScreenImmediate() {
    if (m_Transition) m_Transition->ShowScreenImmediate();
}

// Passes no callback, which is allowed because an empty one is tested for before being called.
// Without a transition IsScreenHidden is false, so this takes the hide branch.
void SceneTransitionManager::ToggleTransition() {
    if (IsScreenHidden())
        ShowScreenPomette(m_Position, nullptr, m_TransitionTime, eTransitionColor::Black);
    else
        HideScreenPomette(m_Position, nullptr, m_TransitionTime, eTransitionColor::Black);
}

}
