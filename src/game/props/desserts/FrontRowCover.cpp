/*
 * Once a frame, gathers the treats dropped on the tin and the stickers on stage, judges each by
 * the middle of its drawn bounds, and swaps the shader of those behind the front row for one that
 * masks them. The list of covered renderers holds each one's former shader, which is given back
 * when the treat leaves the back row or this component is disabled. Mask values are written last,
 * so that a renderer covered in this frame has them too.
 */
#include "game/props/desserts/FrontRowCover.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "framework/drawing/stickers/Sticker.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"
#include "game/recipe/BakingUtils.h"

#include <algorithm>

namespace Kelto::Baking {

REGISTER_TYPE(FrontRowCover, Component);

void FrontRowCover::Describe(Fields<FrontRowCover>& fields) {
    fields.Required("frontRow", &FrontRowCover::m_FrontRow);
    fields.Required("backRow", &FrontRowCover::m_BackRow);
    fields.Required("treats", &FrontRowCover::m_Treats);
    fields.Required("mask", &FrontRowCover::m_Mask);
    fields.Optional("maskScale", &FrontRowCover::m_MaskScale);
    fields.Optional("maskOffset", &FrontRowCover::m_MaskOffset);
}

void FrontRowCover::AfterFrame() {
    if (!m_FrontRow || !m_BackRow) return;
    std::vector<Ref<SceneObject>> treats;
    if (m_Treats)
        for (const Ref<UI::Scrollers::DroppedItem>& item :
             m_Treats->GetComponentsInChildren<UI::Scrollers::DroppedItem>())
            treats.push_back(&item->GetObject());
    for (const Ref<Gameplay::Stickers::StickerOnStageManager>& stage :
         FindComponents<Gameplay::Stickers::StickerOnStageManager>())
        for (const Ref<Gameplay::Stickers::Sticker>& sticker : stage->GetStickersOnStage())
            if (sticker) treats.push_back(&sticker->GetObject());
    const Vector3 row = m_FrontRow->GetPosition();
    const Vector3 size = BakingUtils::GetWorldScale(m_FrontRow);
    // Renderers that are gone leave the list first, since the last loop uses each entry's renderer
    // without a check.
    std::erase_if(m_Covered, [](const auto& covered) { return !covered.first; });
    for (const Ref<SceneObject>& treat : treats) {
        const bool isBehind = IsBehind(*treat);
        for (const Ref<Renderer>& renderer : treat->GetComponentsInChildren<Renderer>())
            Cover(renderer, isBehind);
    }
    for (const auto& [renderer, shader] : m_Covered) {
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        material->SetTexture("_MaskTex", m_Mask);
        material->SetTextureScale("_MaskTex", m_MaskScale);
        material->SetTextureOffset("_MaskTex", m_MaskOffset);
        material->SetVector("_MaskCenter", {row.x, row.y, 0, 0});
        // A mirrored row has a negative scale, while the mask needs a plain extent.
        material->SetVector("_MaskSize", {std::abs(size.x), std::abs(size.y), 0, 0});
        material->SetMatrix("_MaskRotationMatrix", Matrix4(1));
    }
}

// A treat that draws nothing has no bounds and counts as in front. Sideways the limit is strict:
// with the row at x 0 and 400 wide, a middle at 199 can be behind, one at 200 is not.
bool FrontRowCover::IsBehind(const SceneObject& treat) const {
    if (!m_FrontRow || !m_BackRow) return false;
    const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(treat);
    const Vector3 row = m_FrontRow->GetPosition();
    const Vector3 size = BakingUtils::GetWorldScale(m_FrontRow);
    return drawn && drawn->Center.y > m_BackRow->GetPosition().y &&
           std::abs(drawn->Center.x - row.x) < std::abs(size.x) / 2;
}

void FrontRowCover::WhenDisabled() {
    // Emptying the list lets shaders be recorded anew once the component is enabled again.
    for (const auto& [renderer, shader] : std::exchange(m_Covered, {}))
        if (renderer && renderer->GetMaterial()) renderer->GetMaterial()->SetShader(shader);
}

void FrontRowCover::Cover(const Ref<Renderer>& renderer, bool isBehind) {
    const auto covered = std::ranges::find(m_Covered, renderer, [](const auto& entry) { return entry.first; });
    const std::shared_ptr<Material>& material = renderer->GetMaterial();
    if (!material) return;
    if (isBehind && covered == m_Covered.end()) {
        const std::shared_ptr<Shader> masked = Shader::Find(MASKED_SHADER);
        if (!masked) return;
        // Recorded before the swap and only for a renderer not yet listed, or the masked shader
        // would be kept as its own.
        m_Covered.emplace_back(renderer, material->GetShader());
        material->SetShader(masked);
    } else if (!isBehind && covered != m_Covered.end()) {
        // The entry is read before the erase, which invalidates the iterator.
        material->SetShader(covered->second);
        m_Covered.erase(covered);
    }
}

}
