/*
 * Gives each layer a material of its own and does all tinting on that copy. `WhenCreated` makes
 * the copy; without one, `GetTint` answers white and `SetTint` does nothing.
 */
#include "game/items/mixtures/MixtureLayer.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/presentation/rendering/MaterialTint.h"

namespace Kelto::Baking {

REGISTER_TYPE(MixtureLayer, Component);

void MixtureLayer::Describe(Fields<MixtureLayer>& fields) {
    fields.Optional("canTintChange", &MixtureLayer::m_CanTintChange);
    fields.Optional("lightnessAmount", &MixtureLayer::m_LightnessAmount);
    fields.Optional("rotationScale", &MixtureLayer::m_RotationScale);
    fields.Optional("iD", &MixtureLayer::m_ID);
}

// A material with a base colour gets its hue from the shading call, while `_Color` stays white and
// carries just the alpha. A material with neither property is left unchanged.
void TintMaterial(Material& material, Color color, float lightness) {
    if (material.HasProperty("_BaseColor")) {
        material.SetColor("_Color", Color(1, 1, 1, color.a));
        ShadeMaterial(material, color, lightness, lightness);
    } else if (material.HasProperty("_Color")) {
        material.SetColor("_Color", color);
    }
}

Ref<Renderer> MixtureLayer::GetRenderer() {
    // Looked up on first use, so other objects may ask before `WhenCreated` has run.
    if (!m_Renderer) m_Renderer = GetComponent<Renderer>();
    return m_Renderer;
}

void MixtureLayer::WhenCreated() {
    const Ref<Renderer> renderer = GetRenderer();
    if (!renderer || !renderer->GetSharedMaterial()) return;
    m_SharedMaterial = std::make_shared<Material>(*renderer->GetSharedMaterial());
    renderer->SetSharedMaterial(m_SharedMaterial);
}

void MixtureLayer::WhenDestroyed() {
    m_SharedMaterial.reset();
    m_Renderer = nullptr;
}

Color MixtureLayer::GetTint() const {
    if (!m_SharedMaterial) return Color::White();
    // Tests the properties in the same order as `TintMaterial`, so a material that has both is
    // read by its base colour.
    if (m_SharedMaterial->HasProperty("_BaseColor")) return m_SharedMaterial->GetColor("_BaseColor");
    if (m_SharedMaterial->HasProperty("_Color")) return m_SharedMaterial->GetColor("_Color");
    return Color::White();
}

void MixtureLayer::SetTint(Color color) {
    if (m_SharedMaterial) TintMaterial(*m_SharedMaterial, color, TINT_LIGHTNESS);
}

}
