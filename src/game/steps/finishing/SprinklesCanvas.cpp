#include "game/steps/finishing/SprinklesCanvas.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/finishing/FinishingDevice.h"
#include "game/steps/revealing/RevealCanvasHint.h"
#include "game/steps/revealing/RevealingCanvas.h"

namespace Kelto::Baking {

REGISTER_TYPE(SprinklesCanvas, TouchableCanvas);
REGISTER_TYPE(SprinklesHint, Component);

void SprinklesCanvas::Describe(Fields<SprinklesCanvas>& fields) {
    fields.Optional("touchThreshold", &SprinklesCanvas::m_TouchThreshold);
    fields.Optional("enabledOnLowEndDevices", &SprinklesCanvas::m_EnabledOnLowEndDevices);
    fields.Optional("hint", &SprinklesCanvas::m_Hint);
    fields.Optional("handHint", &SprinklesCanvas::m_HandHint);
    fields.Optional("hideHintOnTouch", &SprinklesCanvas::m_HideHintOnTouch);
    fields.Optional("showHintOnTouchEnd", &SprinklesCanvas::m_ShowHintOnTouchEnd);
    fields.Optional("shownWithShaker", &SprinklesCanvas::m_ShownWithShaker);
    fields.Optional("icingCanvas", &SprinklesCanvas::m_IcingCanvas);
    fields.Optional("gameplayScale", &SprinklesCanvas::m_GameplayScale);
}

void SprinklesCanvas::WhenCreated() {
    if (ShouldAutomaticallyCreateCanvasTexture) {
        // The texture is made here, so that the canvas camera paints into this one. A height keeps the sprinkles
        // round on a canvas that is not square.
        SetRenderTexture(EatingCanvas::CreateCustomCanvasTexture(CanvasSize, Height > 0 ? Height : CanvasSize));
        ShouldAutomaticallyCreateCanvasTexture = false;
    }
    TouchableCanvas::WhenCreated();
    Clear();
}

void SprinklesCanvas::WhenStarted() {
    TouchableCanvas::WhenStarted();
    if (IsLowEndDevice() && !m_EnabledOnLowEndDevices) GetObject().SetActive(false);
}

void SprinklesCanvas::SetPixelPerfectBrushScale(float brushScale) {
    const std::shared_ptr<RenderTexture> texture = GetPaintedTexture();
    const float width = static_cast<float>(texture ? texture->GetWidth() : CanvasSize);
    const Vector3 size = Renderer ? Renderer->GetBounds().Size : Vector3(0);
    const float side = std::max(size.x, size.y);
    SetBrushScale(side > 0 ? m_GameplayScale * brushScale * (width / side) : m_GameplayScale * brushScale);
}

void SprinklesCanvas::Initialize() {
    if (!m_IcingCanvas || !m_IcingCanvas->Renderer || !m_IcingCanvas->Renderer->GetMaterial()) return;
    const std::shared_ptr<Material>& icing = m_IcingCanvas->Renderer->GetMaterial();
    SetIcingTexture(icing->GetMainTexture(), icing->GetTextureScale(Material::MAIN_TEXTURE));
}

void SprinklesCanvas::SetIcingTexture(std::shared_ptr<Texture> icingTexture, Vector2 textureScale) {
    if (Renderer && Renderer->GetMaterial()) {
        Renderer->GetMaterial()->SetTexture(ICING_TEXTURE, icingTexture);
        Renderer->GetMaterial()->SetTextureScale(ICING_TEXTURE, textureScale);
    }
    if (m_Hint) m_Hint->SetTexture(std::move(icingTexture), textureScale);
}

void SprinklesCanvas::StartHint() {
    if (m_Hint) m_Hint->SetIsActive(true);
    if (m_HandHint) m_HandHint->StartAnimation();
}

void SprinklesCanvas::StopHint() {
    if (m_Hint) m_Hint->SetIsActive(false);
    if (m_HandHint) m_HandHint->StopAnimation();
}

bool SprinklesCanvas::OnTouchBegan(const TouchEvent& touch) {
    if (!IsEnabled()) return false;
    if (m_HideHintOnTouch) StopHint();
    m_DistanceSinceLastRender = 0;
    // Where this finger came down, not where the last one moved: a press on the dessert starts the sound at once.
    bool inside = false;
    ToTexturePosition(touch.Position, GetCamera(), inside);
    m_TouchIsInsideTexture = inside;
    return TouchableCanvas::OnTouchBegan(touch);
}

void SprinklesCanvas::OnTouchMoved(const TouchEvent& touch) {
    if (touch.FingerId != 0 || Fingers.empty()) return;
    Stroke& finger = Fingers.front();
    bool inside = false;
    const Vector2 point = ToTexturePosition(touch.Position, GetCamera(), inside);
    m_TouchIsInsideTexture = inside;
    if (inside) {
        m_DistanceSinceLastRender += glm::distance(finger.LastCanvasPosition, point);
        if (m_DistanceSinceLastRender > m_TouchThreshold) {
            RenderLine(point, point);
            m_DistanceSinceLastRender = 0;
        }
    }
    finger.LastCanvasPosition = point;
    NotifyObservers(TouchableComponentState::TouchMoved);
}

bool SprinklesCanvas::ShakeAt(Vector3 worldPosition) {
    if (!IsEnabled()) return false;
    bool inside = false;
    const Vector2 point = WorldPositionToTexturePosition(worldPosition, GetCamera(), inside);
    if (inside && !m_IsShaking) {
        if (m_HideHintOnTouch) StopHint();
        m_IsShaking = true;
        m_ShakenDistance = 0;
        RenderLine(point, point);
    } else if (inside) {
        m_ShakenDistance += glm::distance(m_LastShakePosition, point);
        if (m_ShakenDistance > m_TouchThreshold) {
            RenderLine(point, point);
            m_ShakenDistance = 0;
        }
    }
    m_LastShakePosition = point;
    return inside;
}

void SprinklesCanvas::OnTouchEnded(const TouchEvent& touch) {
    TouchableCanvas::OnTouchEnded(touch);
    if (m_ShowHintOnTouchEnd) StartHint();
}

// The particle hint

float SprinklesHint::EmissionRate(Vector2 size) { return std::max(MIN_EMISSION, size.x * size.y * EMISSION_RATIO); }

void SprinklesHint::WhenStarted() {
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    SetAlpha(0);
    if (!Resources::Exists(PARTICLES_HINT_TEMPLATE)) return;
    const auto original = Resources::Load<SceneObject>(PARTICLES_HINT_TEMPLATE);
    const Ref<SceneObject> copy = original ? Instantiate(original.Get(), {.Parent = &GetObject()}) : nullptr;
    m_ParticleHint = copy ? copy->GetComponentInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE) : nullptr;
    if (!m_ParticleHint) return;
    SceneObject& particles = m_ParticleHint->GetObject();
    particles.SetParent(&GetObject());
    particles.SetLocalPosition(LOCAL_POSITION);
    const Vector3 size = renderer ? renderer->GetBounds().Size : Vector3(1);
    particles.SetWorldScale({size.x, size.y, 1});
    m_ParticleHint->SetRateOverDistance(EmissionRate(Vector2(size)));
    m_ParticleHint->Stop();
}

void SprinklesHint::StartAnimation() {
    if (!m_ParticleHint) return;
    m_ParticleHint->GetObject().SetActive(true);
    m_ParticleHint->Clear();
    m_ParticleHint->Play();
}

void SprinklesHint::StopAnimation() {
    if (!m_ParticleHint) return;
    m_ParticleHint->Stop();
    m_ParticleHint->GetObject().SetActive(false);
}

void SprinklesHint::SetAlpha(float alpha) {
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer || !renderer->GetMaterial()) return;
    Color color = renderer->GetMaterial()->GetColor();
    color.a = alpha;
    renderer->GetMaterial()->SetColor(color);
}

}
