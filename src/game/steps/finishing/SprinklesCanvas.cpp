#include "game/steps/finishing/SprinklesCanvas.h"

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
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
    fields.Optional("fallingSprinkles", &SprinklesCanvas::m_FallingSprinkles);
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
    // The sprinkles go with the finger, and show and hide with the hand: between its showings nothing falls, and the
    // hand's jump back to where it starts leaves no trail. Till then they lie hidden with the hint.
    const Ref<SceneObject> hand = m_HandHint ? m_HandHint->GetObject().FindChild("Hand") : nullptr;
    if (m_FallingSprinkles && hand) {
        SceneObject& falling = m_FallingSprinkles->GetObject();
        falling.SetParent(hand);
        falling.SetLocalPosition(Vector3(0, 0, -1));
        falling.SetActive(true);
    }
}

void SprinklesCanvas::SetFallingSprinkles(const std::string& kind) {
    if (!m_FallingSprinkles || kind.empty()) return;
    std::vector<std::string> pictures;
    for (int picture = 1; picture <= FALLING_PICTURES; ++picture)
        pictures.push_back(fmt::format("{}{}", kind, picture));
    // A kind without pictures of its own keeps the last.
    m_FallingSprinkles->SetSprites(std::move(pictures));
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

bool SprinklesCanvas::ShakeAt(Vector3 worldPosition, float spread) {
    if (!IsEnabled() || !Renderer) return false;
    const std::shared_ptr<RenderTexture> texture = GetPaintedTexture();
    const Vector2 texels(texture ? texture->GetWidth() : CanvasSize, texture ? texture->GetHeight() : CanvasSize);
    // The shake is measured where the shaker goes, also over the canvas, where what it scatters still lands below.
    const Vector3 local = Renderer->GetObject().InverseTransformPoint(worldPosition);
    const Vector2 shaker = (Vector2(local) + 0.5f) * texels;
    bool isWhole = false;
    std::optional<Vector3> landing = FindLanding(worldPosition, isWhole);
    // Each stamp falls from a hole of its own across the foot, so that a shaker shaken in one place covers what lies
    // under all of it; where nothing lies under that hole, or too little for the stamp to land whole, the stamp falls
    // straight down from the middle.
    if (landing && spread > 0) {
        bool isAsideWhole = false;
        const auto aside = FindLanding(worldPosition + Vector3(Random::Range(-spread, spread), 0, 0), isAsideWhole);
        if (aside && (isAsideWhole || !isWhole)) landing = aside;
    }
    bool inside = false;
    const Vector2 point = landing ? WorldPositionToTexturePosition(*landing, GetCamera(), inside) : Vector2(0);
    if (landing && !m_IsShaking) {
        if (m_HideHintOnTouch) StopHint();
        m_IsShaking = true;
        m_ShakenDistance = 0;
        RenderLine(point, point);
    } else if (landing) {
        m_ShakenDistance += glm::distance(m_LastShakePosition, shaker);
        if (m_ShakenDistance > m_TouchThreshold) {
            RenderLine(point, point);
            m_ShakenDistance = 0;
        }
    }
    m_LastShakePosition = shaker;
    return landing.has_value();
}

std::optional<Vector3> SprinklesCanvas::FindLanding(Vector3 worldPosition) const {
    bool isWhole = false;
    return FindLanding(worldPosition, isWhole);
}

std::optional<Vector3> SprinklesCanvas::FindLanding(Vector3 worldPosition, bool& isWhole) const {
    isWhole = false;
    if (!Renderer) return std::nullopt;
    const SceneObject& quad = Renderer->GetObject();
    const Bounds bounds = Renderer->GetBounds();
    const Vector2 uv = Vector2(quad.InverseTransformPoint({worldPosition.x, worldPosition.y, bounds.Center.z})) + 0.5f;
    if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1 + FALL_REACH) return std::nullopt;
    const auto& material = Renderer->GetSharedMaterial();
    const auto shape = std::dynamic_pointer_cast<Texture2D>(material ? material->GetTexture(SHAPE_TEXTURE) : nullptr);
    const auto at = [&](float v) { return quad.TransformPoint({uv.x - 0.5f, v - 0.5f, 0}); };
    if (!shape || shape == Texture2D::White() || shape->GetWidth() <= 0 || shape->GetHeight() <= 0) {
        if (uv.y > 1) return std::nullopt;
        isWhole = true;
        return Vector3(worldPosition.x, worldPosition.y, at(uv.y).z);
    }
    // Down the column under the shaker, a texel of the shape at a time, to the first that holds sprinkles. The top is
    // seen from a little above, so they land anywhere on the part of it that the column then crosses.
    const Vector2 scale = material->GetTextureScale(SHAPE_TEXTURE);
    const Vector2 offset = material->GetTextureOffset(SHAPE_TEXTURE);
    const float step = 1.0f / (static_cast<float>(shape->GetHeight()) * std::max(std::abs(scale.y), 1e-3f));
    const auto holdsAt = [&](float u, float v) {
        return shape->GetPixelBilinear(u * scale.x + offset.x, v * scale.y + offset.y).a > 0.5f;
    };
    const auto holds = [&](float v) { return holdsAt(uv.x, v); };
    float v = std::min(uv.y, 1.0f);
    while (v >= 0 && !holds(v))
        v -= step;
    if (v < 0) return std::nullopt;
    float end = v;
    while (end - step >= 0 && holds(end - step))
        end -= step;
    // The stamp lands whole on the top, though, its sprinkles cut off neither at the front edge nor at the back: as
    // near that place as it fits in the column's stretch of the top, or in its middle where the stamp is taller.
    float start = v;
    while (start + step <= 1 && holds(start + step))
        start += step;
    const float reach = FindStampReach();
    const float half = bounds.Size.y > 0 ? reach / bounds.Size.y : 0;
    const float fallen = end < v ? Random::Range(end, v) : v;
    const bool isStretchShort = start - end <= 2 * half;
    const float landing = isStretchShort ? (end + start) / 2 : std::clamp(fallen, end + half, start - half);
    // Nor at the sides, as over a drip of icing down the rim or at the ends of a round top: up or down the column to
    // where all round it fits, or else a little way in from the side, at the nearest place where it does.
    const float across = bounds.Size.x > 0 ? reach / bounds.Size.x : 0;
    const auto fits = [&](float u, float row) {
        for (int point = 0; point < STAMP_OUTLINE_POINTS; ++point) {
            const float angle = Math::PI * 2 * static_cast<float>(point) / STAMP_OUTLINE_POINTS;
            if (!holdsAt(u + across * std::cos(angle), row + half * std::sin(angle))) return false;
        }
        return true;
    };
    const float inward = uv.x < 0.5f ? 1.0f : -1.0f;
    for (int shift = 0; shift <= STAMP_SHIFTS; ++shift) {
        const float u = uv.x + inward * across * static_cast<float>(shift) / (STAMP_SHIFTS / 2);
        for (float off = 0; off <= std::max(start - end, 2 * half); off += step * STAMP_ROW_STEP)
            for (const float row : {landing + off, landing - off})
                if (row >= half && row <= 1 - half && fits(u, row)) {
                    isWhole = true;
                    return quad.TransformPoint({u - 0.5f, row - 0.5f, 0});
                }
    }
    // A top too small for a whole stamp anywhere near takes it as far in from its front and back as it can.
    return at(landing);
}

float SprinklesCanvas::FindStampReach() const {
    const std::shared_ptr<Texture2D>& brush = GetBrushTexture();
    if (!brush || brush->GetWidth() <= 0 || brush->GetHeight() <= 0) return 0;
    const float wide = GetBrushWorldWidth() / static_cast<float>(brush->GetWidth());
    const float high = GetBrushWorldHeight() / static_cast<float>(brush->GetHeight());
    if (const auto& [measured, across, up, reach] = m_StampReach; measured == brush && across == wide && up == high)
        return reach;
    const Vector2 middle(static_cast<float>(brush->GetWidth()) / 2, static_cast<float>(brush->GetHeight()) / 2);
    float farthest = 0;
    for (int y = 0; y < brush->GetHeight(); ++y)
        for (int x = 0; x < brush->GetWidth(); ++x)
            if (brush->GetPixel(x, y).a > 0.5f) {
                const Vector2 from = (Vector2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - middle);
                farthest = std::max(farthest, glm::length(from * Vector2(wide, high)));
            }
    // A brush whose pixels cannot be read reaches as far as its longer side.
    if (brush->GetPixels32().empty()) farthest = std::max(GetBrushWorldWidth(), GetBrushWorldHeight()) / 2;
    m_StampReach = {brush, wide, high, farthest};
    return farthest;
}

Bounds SprinklesCanvas::GetSprinkledArea() const {
    if (!Renderer) return {};
    const auto& material = Renderer->GetSharedMaterial();
    const auto shape = std::dynamic_pointer_cast<Texture2D>(material ? material->GetTexture(SHAPE_TEXTURE) : nullptr);
    if (!shape || shape == Texture2D::White() || shape->GetWidth() <= 0 || shape->GetHeight() <= 0)
        return Renderer->GetBounds();
    if (!m_ShapeBox) {
        // Once: the shape's pixels never change.
        const Vector2 scale = material->GetTextureScale(SHAPE_TEXTURE);
        const Vector2 offset = material->GetTextureOffset(SHAPE_TEXTURE);
        const int width = shape->GetWidth(), height = shape->GetHeight();
        Vector2 low(1), high(0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Vector2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                 (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
                if (shape->GetPixelBilinear(uv.x * scale.x + offset.x, uv.y * scale.y + offset.y).a <= 0.5f) continue;
                low = glm::min(low, uv);
                high = glm::max(high, uv);
            }
        m_ShapeBox = high.x >= low.x ? Rect::FromMinMax(low, high) : Rect::FromMinMax(Vector2(0), Vector2(1));
    }
    const SceneObject& quad = Renderer->GetObject();
    Bounds area(quad.TransformPoint(Vector3(m_ShapeBox->GetMin() - 0.5f, 0)), Vector3(0));
    area.Encapsulate(quad.TransformPoint(Vector3(m_ShapeBox->GetMax() - 0.5f, 0)));
    return area;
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
