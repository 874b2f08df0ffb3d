#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Material;
class Texture;
}

namespace Kelto::Baking {

/// Keeps the mask of its renderer's material on an anchor, however either of them moves.
class WorldSpaceMaskApplianceIcons : public Component {
public:
    static void Describe(Fields<WorldSpaceMaskApplianceIcons>& fields);

    void SetMask(Ref<SceneObject> maskAnchor, std::shared_ptr<Texture> maskTexture);

protected:
    void WhenCreated() override { SetMask(m_MaskAnchor, m_MaskTexture); }
    void AfterFrame() override;

private:
    std::shared_ptr<Material> FindMaterial() const;

    Ref<SceneObject> m_MaskAnchor;
    std::shared_ptr<Texture> m_MaskTexture;
};

}
