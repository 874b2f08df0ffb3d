#pragma once

#include "framework/drawing/stickers/StickerOnStageManager.h"

#include <functional>

namespace Engine {
class MeshRenderer;
class PolygonCollider2D;
}

namespace Kelto::Baking {

/// The decorating step's sticker stage: new stickers get a fixed start scale and can be scaled up to a limit.
/// A value of -1 leaves the stage's own scaling.
class DecoratingStickerOnStageManager : public Gameplay::Stickers::StickerOnStageManager {
public:
    static constexpr float MINIMUM_SCALE = 0.5f;

    static void Describe(Fields<DecoratingStickerOnStageManager>& fields);

    float GetStickerStartScale() const { return m_StickerStartScale; }
    void SetStickerStartScale(float scale) { m_StickerStartScale = scale; }
    float GetStickerMaxScale() const { return m_StickerMaxScale; }
    void SetStickerMaxScale(float scale) { m_StickerMaxScale = scale; }

    Ref<UI::Scrollers::DroppedItem> AddStickerDragged(Ref<UI::Scrollers::ItemContainer> itemContainer,
                                                      const std::string& sheetName = DefaultSheetName) override;
    Ref<UI::Scrollers::DroppedItem> AddStickerFromTap(const std::string& itemId,
                                                      const std::string& sheetName = DefaultSheetName) override;

protected:
    void SetStickerRatios(Ref<UI::Scrollers::TransformableController> sticker,
                          Ref<SceneObject> stickerContainer) override;
    void ScaleContainerToAnchor(Ref<SceneObject> stickerContainer) override;

    bool HasStartScale() const { return m_StickerStartScale != -1; }

    float m_StickerStartScale = -1;
    float m_StickerMaxScale = -1;
};

/// The game's decorating stage: when a sheet is full it takes away a repeated sticker, so that every kind placed stays.
class DoughvaleDecoratingStickerOnStageManager : public DecoratingStickerOnStageManager {
public:
    static void Describe(Fields<DoughvaleDecoratingStickerOnStageManager>& /*fields*/) {}

    void RemoveOldestSticker(const std::string& sheetName = DefaultSheetName) override;

    /// Where a moved sticker may rest; one let go elsewhere is taken away. Unset: anywhere.
    std::function<bool(Vector3)> RestsAt;

protected:
    void OnStickerTouchEnded(Ref<SceneObject> stickerObj, Vector3 touchPosition) override;
};

/// A stage that takes a sticker only inside the outline of its bounding object: a dragged sticker is dimmed while it
/// is outside, and one let go outside is taken away.
class StickerOnColliderManager : public Gameplay::Stickers::StickerOnStageManager {
public:
    static void Describe(Fields<StickerOnColliderManager>& fields);

    virtual void RetrieveStickerCollider();
    bool IsStickerInCollider(Ref<SceneObject> stickerObj);
    void SetMeshRenderersAlpha(float alpha);

    Ref<UI::Scrollers::DroppedItem> AddStickerDragged(Ref<UI::Scrollers::ItemContainer> itemContainer,
                                                      const std::string& sheetName = DefaultSheetName) override;

protected:
    void OnStickerTouchMove(Ref<SceneObject> stickerObj, Vector3 touchPosition) override;
    void OnStickerTouchEnded(Ref<SceneObject> stickerObj, Vector3 touchPosition) override;

private:
    /// The object is found by this name followed by "(Clone)".
    std::string m_BoundingObjectName = "DecorativeAnchor";
    std::vector<Ref<MeshRenderer>> m_CurrentMeshRenderers;
    Ref<PolygonCollider2D> m_Collider;
    bool m_IsItemDragged = false;
    float m_InvalidPlacementAlpha = 0.5f;
    float m_ValidPlacementAlpha = 1;
};

}
