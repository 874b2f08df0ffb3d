#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Material;
class Renderer;
}

namespace Kelto::Baking {

/// One tintable picture of a bowl's content. Each layer draws with a copy of its material of its own, so that
/// tinting one never tints another.
class MixtureLayer : public Component {
public:
    static constexpr float TINT_LIGHTNESS = 0.2f;

    static void Describe(Fields<MixtureLayer>& fields);

    virtual Color GetTint() const;
    virtual void SetTint(Color color);

    bool CanTintChange() const { return m_CanTintChange; }
    float GetLightnessAmount() const { return m_LightnessAmount; }
    float GetRotationScale() const { return m_RotationScale; }
    const std::string& GetID() const { return m_ID; }
    void SetID(std::string id) { m_ID = std::move(id); }
    Ref<Renderer> GetRenderer();
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_SharedMaterial; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    bool m_CanTintChange = true;
    float m_LightnessAmount = 0;
    float m_RotationScale = 1;
    std::string m_ID;
    Ref<Renderer> m_Renderer;
    std::shared_ptr<Material> m_SharedMaterial;
};

/// Sets the three colours of a material that takes a base colour, or its plain colour otherwise.
void TintMaterial(Material& material, Color color, float lightness);

}
