/*
 * Covers and uncovers the screen with an overlay quad whose shader draws one or two circles.
 * `HideScreen` and `ShowScreen` work out the start and end values and set the state, `EachFrame`
 * moves the material between them, and `EndHidden` or `EndShown` settles the state and calls the
 * waiting callback. `FADED_IN` means that the overlay covers the screen, `FADED_OUT` that it is
 * switched off. `Initialize` must run first, since it provides the overlay and its material. Only
 * one callback is kept, so a new request replaces one that is still waiting.
 */
#include "game/menu/transitions/CircleTransitionManager.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Layers.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Doughvale::Transitions {

REGISTER_TYPE(CircleTransitionManager, SingletonComponentBase);

void CircleTransitionManager::Describe(Fields<CircleTransitionManager>& fields) {
    fields.Optional("overlay", &CircleTransitionManager::m_Overlay);
    fields.Optional("totalFadeTime", &CircleTransitionManager::m_TotalFadeTime);
    fields.Optional("fadeColor", &CircleTransitionManager::m_FadeColor);
    fields.Optional("fadeInEaseType", &CircleTransitionManager::m_FadeInEaseType);
    fields.Optional("fadeOutEaseType", &CircleTransitionManager::m_FadeOutEaseType);
    fields.Optional("edgeFuzzRatio", &CircleTransitionManager::m_EdgeFuzzRatio);
    fields.Optional("transitionOutOfScene", &CircleTransitionManager::m_TransitionOutOfScene);
    fields.Optional("transitionIntoScene", &CircleTransitionManager::m_TransitionIntoScene);
}

void CircleTransitionManager::Initialize() {
    SingletonComponent::Initialize();
    // Only a manager at the root is kept across scenes by this call; one with a parent shares that
    // parent's fate.
    if (!GetObject().GetParent()) GetObject().KeepAcrossScenes();
    if (!m_Overlay) {
        m_Overlay = SceneObject::Create("CircleOverlay", &GetObject());
        m_Overlay->SetLocalPosition(Vector3(0, 0, -45));
        m_Overlay->SetLayer(Layers::Find("GUI"));
        m_Overlay->AddComponent<MeshRenderer>()->SetMesh(Mesh::Quad());
    }
    if (const Ref<Renderer> renderer = m_Overlay->GetComponent<Renderer>()) {
        const auto shared = renderer->GetSharedMaterial();
        // The overlay gets a material of its own, so the colours and radii written during a
        // transition do not reach other users of the shared one. If the transition shader is not
        // found, the copy keeps the shader it has.
        m_OverlayMaterial = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        if (const auto shader = Shader::Find(TRANSITION_SHADER)) m_OverlayMaterial->SetShader(shader);
        renderer->SetMaterial(m_OverlayMaterial);
        ApplyStartValues();
    }
    // Remembered before any transition moves the overlay; it is the place used when the parameters
    // give no position.
    m_StartPosition = m_Overlay->GetPosition();
    m_Overlay->SetActive(false);
}

void CircleTransitionManager::WhenDestroyed() {
    m_OverlayMaterial.reset();
    SingletonComponent::WhenDestroyed();
}

float CircleTransitionManager::GetMaterialFloat(const char* name) const {
    // A missing material or property reads as 0, so a continued transition then starts from a
    // radius of 0.
    return m_OverlayMaterial && m_OverlayMaterial->HasProperty(name) ? m_OverlayMaterial->GetFloat(name) : 0.0f;
}

void CircleTransitionManager::FitToScreen() {
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetGUICamera();
    const float halfHeight = camera ? camera->GetOrthographicSize() : 384.0f;
    const float aspect = camera ? camera->GetAspect() : 4.0f / 3.0f;
    // Without a camera the fallback values give 2 * 384 * 4/3 = 1024 by 768, plus the buffer on
    // both sides. `ApplyTransitionValues` passes this scale to the shader as the resolution, so
    // the fitting must come before it.
    m_Overlay->SetLocalScale(Vector3(2 * halfHeight * aspect + SCALE_BUFFER, 2 * halfHeight + SCALE_BUFFER, 0));
}

// Reads `m_TransitionOrigin`, so callers set the origin first. On a screen of 1024 by 768, an
// origin in the middle gives 640; one at (100, 50) is measured to the corner at (-512, -384) and
// gives about 750.
float CircleTransitionManager::GetFadedOutRadius() const {
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetGUICamera();
    const float halfHeight = camera ? camera->GetOrthographicSize() : 384.0f;
    const float halfWidth = halfHeight * (camera ? camera->GetAspect() : 4.0f / 3.0f);
    // The corner farthest from the first circle, so that the circle clears the whole screen.
    const Vector2 corner(m_TransitionOrigin.x >= 0 ? -halfWidth : halfWidth,
                         m_TransitionOrigin.y >= 0 ? -halfHeight : halfHeight);
    return glm::distance(m_TransitionOrigin, corner);
}

void CircleTransitionManager::ApplyStartValues() {
    if (!m_OverlayMaterial) return;
    // This writes the whole colour, alpha included, so the alpha of a transition has to be set
    // after this method and not before.
    m_OverlayMaterial->SetColor(Material::MAIN_COLOR, m_StartColor);
    if (m_OverlayMaterial->HasProperty(RADIUS_PROPERTY)) m_OverlayMaterial->SetFloat(RADIUS_PROPERTY, m_StartRadius);
    if (m_OverlayMaterial->HasProperty(SECOND_RADIUS_PROPERTY))
        m_OverlayMaterial->SetFloat(SECOND_RADIUS_PROPERTY, m_SecondStartRadius);
}

void CircleTransitionManager::ApplyTransitionValues() {
    if (!m_OverlayMaterial) return;
    // A property the shader lacks is skipped. Single numbers, such as the radii, travel in the x
    // component.
    const auto set = [this](const char* name, Vector4 value) {
        if (m_OverlayMaterial->HasProperty(name)) m_OverlayMaterial->SetVector(name, value);
    };
    set(ORIGIN_PROPERTY, Vector4(m_TransitionOrigin, 0, 0));
    set(SECOND_ORIGIN_PROPERTY, Vector4(m_SecondTransitionOrigin, 0, 0));
    set(RESOLUTION_PROPERTY, Vector4(m_Overlay->GetLocalScale(), 0));
    set(RADIUS_PROPERTY, Vector4(m_StartRadius, 0, 0, 0));
    set(SECOND_RADIUS_PROPERTY, Vector4(m_SecondStartRadius, 0, 0, 0));
    set(FUZZ_RATIO_PROPERTY, Vector4(m_EdgeFuzzRatio, 0, 0, 0));
}

void CircleTransitionManager::SetOverlayAlpha(float alpha) {
    if (!m_OverlayMaterial) return;
    Color color = m_OverlayMaterial->GetColor();
    color.a = alpha;
    m_OverlayMaterial->SetColor(Material::MAIN_COLOR, color);
}

void CircleTransitionManager::HideScreen(const Parameters& parameters, Callback<> onDone) {
    m_Overlay->SetActive(true);
    m_OnDone = std::move(onDone);
    m_CanPlaySecondCircle = parameters.PlaySecondCircle;
    // A screen that is already covered needs no animation, and the callback runs before this
    // method returns. With a second circle the transition plays even then.
    if (!parameters.PlaySecondCircle && m_State == eTransitionState::FADED_IN) return EndHidden();

    FitToScreen();
    m_Overlay->SetPosition(parameters.Position.value_or(m_StartPosition));
    m_CurrentTime = 0;
    // The duration stays in place for a following `ShowScreen`, which sets none of its own.
    m_TotalFadeTime = parameters.TotalFadeTime;
    m_ContinueTransition = parameters.Continue;
    m_TransitionOrigin = parameters.Origin;
    // A continued transition starts from the radius now on the material, so the circle does not
    // jump. Otherwise it starts just large enough to leave the whole screen clear.
    m_StartRadius = parameters.Continue ? GetMaterialFloat(RADIUS_PROPERTY) : GetFadedOutRadius();
    m_EndRadius = parameters.Radius;
    if (parameters.PlaySecondCircle) {
        m_SecondTransitionOrigin = parameters.SecondOrigin;
        m_SecondStartRadius = parameters.Continue ? 0.0f : GetFadedOutRadius();
        m_SecondEndRadius = parameters.SecondRadius;
    } else {
        // With one circle the second copies the first, so both sets of values describe the same
        // circle. The copy needs the first circle's radii, which are set above.
        m_SecondTransitionOrigin = m_TransitionOrigin;
        m_SecondStartRadius = m_StartRadius;
        m_SecondEndRadius = m_EndRadius;
    }
    // The colour comes from the parameters but the alpha from the material, because alpha is faded
    // separately through `m_StartAlpha` and `m_EndAlpha`.
    const float currentAlpha = m_OverlayMaterial ? m_OverlayMaterial->GetColor().a : 1.0f;
    Color color = parameters.Color;
    color.a = currentAlpha;
    m_FadeToColor = parameters.FadeToColor;
    m_FadeToAlpha = parameters.FadeToAlpha;
    m_StartColor = parameters.FadeToColor && m_OverlayMaterial ? m_OverlayMaterial->GetColor() : color;
    m_FadeColor = color;
    ApplyStartValues();
    ApplyTransitionValues();
    // With `FadeToAlpha` the alpha moves from its present value to the requested one: from 0.2 to
    // 1 it stands at 0.6 halfway. Without it, the requested alpha holds from the first frame.
    m_StartAlpha = parameters.FadeToAlpha ? currentAlpha : parameters.Alpha;
    m_EndAlpha = parameters.Alpha;
    SetOverlayAlpha(m_StartAlpha);
    if (m_TransitionOutOfScene) AudioManager::Instance()->PlayUISFX(m_TransitionOutOfScene, true);
    m_State = eTransitionState::FADING_IN;
}

void CircleTransitionManager::ShowScreen(const Parameters& parameters, Callback<> onDone) {
    m_OnDone = std::move(onDone);
    m_CanPlaySecondCircle = parameters.PlaySecondCircle;
    // A screen already shown finishes at once and runs the callback inside this call. Past this
    // point the overlay is expected to be active already, as `HideScreen` and
    // `HideScreenImmediate` leave it.
    if (m_State == eTransitionState::FADED_OUT) return EndShown();

    FitToScreen();
    m_Overlay->SetPosition(parameters.Position.value_or(m_StartPosition));
    m_CurrentTime = 0;
    m_ContinueTransition = parameters.Continue;
    m_TransitionOrigin = parameters.Origin;
    m_StartRadius = parameters.Continue ? GetMaterialFloat(RADIUS_PROPERTY) : parameters.Radius;
    // The reverse of hiding: the circle grows until it reaches past the farthest corner. The
    // origin set above decides how far that is.
    m_EndRadius = GetFadedOutRadius();
    if (parameters.PlaySecondCircle) {
        m_SecondTransitionOrigin = parameters.SecondOrigin;
        m_SecondStartRadius = parameters.Continue ? GetMaterialFloat(SECOND_RADIUS_PROPERTY) : parameters.SecondRadius;
        m_SecondEndRadius = GetFadedOutRadius();
    } else {
        m_SecondTransitionOrigin = m_TransitionOrigin;
        m_SecondStartRadius = m_StartRadius;
        m_SecondEndRadius = m_EndRadius;
    }
    const Color current = m_OverlayMaterial ? m_OverlayMaterial->GetColor() : parameters.Color;
    Color color = parameters.Color;
    color.a = current.a;
    m_FadeToColor = parameters.FadeToColor;
    m_FadeToAlpha = parameters.FadeToAlpha;
    m_StartColor = parameters.FadeToColor ? current : color;
    // A continued transition keeps the colour that is on the screen, so `FadeToColor` then has
    // nothing to change.
    m_FadeColor = parameters.Continue ? current : color;
    ApplyStartValues();
    ApplyTransitionValues();
    m_StartAlpha = parameters.FadeToAlpha ? current.a : parameters.Alpha;
    m_EndAlpha = parameters.Continue ? current.a : parameters.Alpha;
    SetOverlayAlpha(parameters.Alpha);
    if (m_TransitionIntoScene && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlayUISFX(m_TransitionIntoScene, true);
    m_State = eTransitionState::FADING_OUT;
}

void CircleTransitionManager::EachFrame() {
    if (!m_OverlayMaterial || !IsInTransition()) return;
    // The frame is drawn before the time advances, so the first one shows the start values. With a
    // total of 0.5 and frames of 0.2, the times drawn are 0, 0.2, 0.4 and 0.5. The clamp makes the
    // last one land exactly on the end, and only that frame finishes the transition.
    if (m_CurrentTime < m_TotalFadeTime) {
        UpdateRatios();
        m_CurrentTime = std::min(m_CurrentTime + Time::Delta(), m_TotalFadeTime);
        return;
    }
    UpdateRatios();
    if (m_State == eTransitionState::FADING_OUT)
        EndShown();
    else
        EndHidden();
}

void CircleTransitionManager::UpdateRatios() {
    const bool isCovering = m_State == eTransitionState::FADING_IN;
    // A total time of 0 counts as complete, which avoids the division and puts the end values in
    // place on the first frame.
    const float ratio = m_TotalFadeTime > 0 ? m_CurrentTime / m_TotalFadeTime : 1.0f;
    const float eased = Eased(isCovering ? m_FadeInEaseType : m_FadeOutEaseType, ratio);
    // Radii, colour and alpha use the clamped value, so an easing that overshoots cannot take them
    // beyond their ends. The travel of the origins below uses the unclamped one.
    const float b = Math::Clamp01(eased);
    // While covering with two circles, the first stands at its end radius from the start and only
    // the second one shrinks or grows. Otherwise a radius from 640 to 100 is at 505 when a quarter
    // of the way is done.
    const float first =
        isCovering && m_CanPlaySecondCircle ? m_EndRadius : m_StartRadius + b * (m_EndRadius - m_StartRadius);
    const float second = m_SecondStartRadius + b * (m_SecondEndRadius - m_SecondStartRadius);
    if (m_OverlayMaterial->HasProperty(RADIUS_PROPERTY)) m_OverlayMaterial->SetFloat(RADIUS_PROPERTY, first);
    if (m_OverlayMaterial->HasProperty(SECOND_RADIUS_PROPERTY))
        m_OverlayMaterial->SetFloat(SECOND_RADIUS_PROPERTY, second);
    // A continued transition leaves the origins where `ApplyTransitionValues` put them, since
    // starting again from the middle would make the circles jump.
    if (!m_ContinueTransition) {
        // The circles travel from the middle of the screen to their places, and back when uncovering.
        const float travel = isCovering ? eased : 1 - eased;
        if (m_OverlayMaterial->HasProperty(ORIGIN_PROPERTY))
            m_OverlayMaterial->SetVector(ORIGIN_PROPERTY, Vector4(m_TransitionOrigin * travel, 0, 0));
        if (m_OverlayMaterial->HasProperty(SECOND_ORIGIN_PROPERTY))
            m_OverlayMaterial->SetVector(SECOND_ORIGIN_PROPERTY, Vector4(m_SecondTransitionOrigin * travel, 0, 0));
    }
    if (m_FadeToColor) {
        // Only red, green and blue are blended; the alpha on the material is kept for the separate
        // fade below.
        Color color = m_OverlayMaterial->GetColor();
        const Color blended = m_StartColor + (m_FadeColor - m_StartColor) * b;
        color.r = blended.r;
        color.g = blended.g;
        color.b = blended.b;
        m_OverlayMaterial->SetColor(Material::MAIN_COLOR, color);
    }
    if (m_FadeToAlpha) SetOverlayAlpha(m_StartAlpha + b * (m_EndAlpha - m_StartAlpha));
}

void CircleTransitionManager::UpdateOrigin(Vector2 origin, Vector2 secondOrigin, bool updateSecondOrigin) {
    // With the flag set, only the second circle moves and `origin` is ignored; without it, both
    // circles go to `origin`. The radii are not worked out again for the new place.
    if (updateSecondOrigin) {
        m_SecondTransitionOrigin = secondOrigin;
    } else {
        m_TransitionOrigin = origin;
        m_SecondTransitionOrigin = origin;
    }
    if (!m_OverlayMaterial) return;
    if (m_OverlayMaterial->HasProperty(ORIGIN_PROPERTY))
        m_OverlayMaterial->SetVector(ORIGIN_PROPERTY, Vector4(m_TransitionOrigin, 0, 0));
    if (m_OverlayMaterial->HasProperty(SECOND_ORIGIN_PROPERTY))
        m_OverlayMaterial->SetVector(SECOND_ORIGIN_PROPERTY, Vector4(m_SecondTransitionOrigin, 0, 0));
}

void CircleTransitionManager::SetStartColor(Color color) {
    m_StartColor = color;
    if (!m_OverlayMaterial) return;
    // The overlay keeps its present alpha, so changing the colour during a fade does not make it
    // flash. The stored start colour keeps the alpha it was given.
    color.a = m_OverlayMaterial->GetColor().a;
    m_OverlayMaterial->SetColor(Material::MAIN_COLOR, color);
}

void CircleTransitionManager::HideScreenImmediate() {
    m_Overlay->SetActive(true);
    // The radii and colour on the material stay as they were. A callback waiting from an
    // interrupted transition runs now, and the settled state stops `EachFrame` from going on with
    // it.
    EndHidden();
}

void CircleTransitionManager::ShowScreenImmediate() { EndShown(); }

void CircleTransitionManager::EndHidden() {
    m_State = eTransitionState::FADED_IN;
    // The callback is taken out of the member before it runs, because it may start the next
    // transition and store a new one; clearing afterwards would lose that. The state is already
    // settled, so such a call sees a covered screen.
    if (Callback<> done = std::exchange(m_OnDone, nullptr)) done();
}

void CircleTransitionManager::EndShown() {
    // Switched off before the callback, so that a `HideScreen` made from it can switch the overlay
    // on again and have it stay on.
    m_Overlay->SetActive(false);
    m_State = eTransitionState::FADED_OUT;
    if (Callback<> done = std::exchange(m_OnDone, nullptr)) done();
    Resources::UnloadUnused();
}

}
