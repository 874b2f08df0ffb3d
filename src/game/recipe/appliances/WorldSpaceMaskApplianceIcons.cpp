/*
 * Feeds a mask shader with the place, turn and size of its mask. SetMask stores the anchor and
 * hands over the texture, and AfterFrame then refreshes the values that change with movement. Both
 * go through the material of the renderer on the same object, and do without it when there is
 * none.
 */
#include "game/recipe/appliances/WorldSpaceMaskApplianceIcons.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/recipe/BakingUtils.h"

namespace Kelto::Baking {

REGISTER_TYPE(WorldSpaceMaskApplianceIcons, Component);

void WorldSpaceMaskApplianceIcons::Describe(Fields<WorldSpaceMaskApplianceIcons>& fields) {
    fields.Optional("maskAnchor", &WorldSpaceMaskApplianceIcons::m_MaskAnchor);
    fields.Optional("maskTexture", &WorldSpaceMaskApplianceIcons::m_MaskTexture);
}

std::shared_ptr<Material> WorldSpaceMaskApplianceIcons::FindMaterial() const {
    const Ref<Renderer> renderer = GetObject().GetComponent<Renderer>();
    return renderer ? renderer->GetSharedMaterial() : nullptr;
}

void WorldSpaceMaskApplianceIcons::SetMask(Ref<SceneObject> maskAnchor, std::shared_ptr<Texture> maskTexture) {
    m_MaskAnchor = maskAnchor;
    const std::shared_ptr<Material> material = FindMaterial();
    if (!material) return;
    m_MaskTexture = std::move(maskTexture);
    material->SetTexture("_MaskTex", m_MaskTexture);
}

void WorldSpaceMaskApplianceIcons::AfterFrame() {
    const std::shared_ptr<Material> material = FindMaterial();
    if (!material || !m_MaskAnchor || !m_MaskTexture) return;
    const Vector3 scale = BakingUtils::GetWorldScale(&GetObject());
    const Vector3 center = m_MaskAnchor->GetPosition();
    // Only one mirrored axis reverses the turn. With both mirrored the two signs cancel out, as
    // that equals a half turn.
    Quaternion rotation = m_MaskAnchor->GetRotation();
    // A mirrored icon turns its mask the other way.
    rotation.z *= (scale.x < 0 ? -1.0f : 1.0f) * (scale.y < 0 ? -1.0f : 1.0f);
    material->SetVector("_MaskCenter", {center.x, center.y, center.z, 0});
    material->SetMatrix("_MaskRotationMatrix", glm::mat4_cast(rotation));
    // The size is the texture's pixels times this object's world scale, not the anchor's: 256 by
    // 128 at scale 0.5 gives 128 by 64.
    material->SetVector("_MaskSize", {scale.x * static_cast<float>(m_MaskTexture->GetWidth()),
                                      scale.y * static_cast<float>(m_MaskTexture->GetHeight()), 0, 0});
}

}
