#pragma once

#include "game/items/mixtures/SpecialIngredient.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Animations {
class KeltoAnimator;
}

namespace Kelto::Baking {

/// A band of ingredient pieces inside the blender jar. Once dropped it grows in frame by frame, as if the pieces were
/// still falling in, and it fades away while the blender runs.
class BlenderLayer : public SpecialIngredient {
public:
    static void Describe(Fields<BlenderLayer>& fields);

    float GetTimeBetweenReveal() const { return m_TimeBetweenReveal; }
    bool IsRevealing() const { return m_IsRevealing; }
    int GetLayerIndex() const { return m_LayerIndex; }
    bool DissapearsOnBlending() const { return m_DissapearOnBlending; }
    const std::vector<Ref<KeltoSprite>>& GetLayerSprites() const { return m_LayerSprites; }

    void Reset() override;
    /// The layer has landed: its frames start to show.
    void OnDropped() override;

    /// The last frame, fully opaque.
    virtual void Show();
    /// A ratio above 0 fades the layer to 1 - ratio; 0 stops drawing it.
    virtual void Hide(float ratio);
    /// Destroys the sprites; their entries stay, empty.
    virtual void RemoveContent();
    /// Shows frame `index + 1` of the atlas on every sprite.
    virtual void RevealLayer(int index);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void EachFrame() override;

    static bool IsGamePaused();
    /// Every sprite's drawing on or off.
    void SetSpritesDrawn(bool drawn);

    float m_TimeBetweenReveal = 0.5f;
    std::vector<Ref<KeltoSprite>> m_LayerSprites;
    std::string m_SpriteNamePrefix;
    bool m_DissapearOnBlending = true;
    float m_Timer = 0;
    bool m_IsRevealing = false;
    int m_LayerIndex = 0;
    float m_RevealStartDelay = 0;
    bool m_DelayComplete = true;
    bool m_IgnoreRevealingLayers = false;
};

/// A layer that plays a reveal clip in place of switching frames.
class AnimatedBlenderLayer : public BlenderLayer {
public:
    static constexpr const char* DEFAULT_REVEAL_ANIMATION_NAME = "Reveal";

    static void Describe(Fields<AnimatedBlenderLayer>& fields);

    void OnDropped() override;
    void Show() override;
    void Hide(float ratio) override;

protected:
    void WhenDestroyed() override;

    Ref<KeltoAnimator> m_LayerAnimation;
    std::string m_RevealAnimationName = DEFAULT_REVEAL_ANIMATION_NAME;
};

/// A layer that is whole as soon as it exists, and through every reset: a poured mixture rather than pieces.
class BlenderMixtureLayer : public BlenderLayer {
public:
    static void Describe(Fields<BlenderMixtureLayer>&) {}

    void Reset() override;
    void OnDropped() override {}
    void RemoveContent() override {}
    /// Draws every sprite, on the frame that it has.
    void RevealLayer(int index) override;

protected:
    void WhenCreated() override {}
    void EachFrame() override {}
};

/// The stack of layers in a blender jar, between a bottom and a top anchor. A layer that rises above the top fills
/// the jar: it is emptied at once, and so is every later one, until the overflowing layers are taken out again.
class BlenderLayerController : public Component {
public:
    static constexpr float LAYER_OVERLAP_FACTOR = 0.2f;
    static constexpr float Z_DISTANCE_BTW_LAYERS = 0.5f;

    static void Describe(Fields<BlenderLayerController>& fields);

    const std::vector<Ref<BlenderLayer>>& GetLayers() const { return m_Layers; }
    bool IsTopReached() const { return m_IsTopReached; }
    Ref<SceneObject> GetMinLayer() const { return m_MinLayer; }
    Ref<SceneObject> GetMaxLayer() const { return m_MaxLayer; }

    virtual void ShowLayers();
    virtual void HideLayers(float ratio);
    /// Anything but a blender layer is ignored.
    virtual void OnSpecialIngredientAdded(Ref<SpecialIngredient> specialIngredient);
    virtual void OnSpecialIngredientRemoved(Ref<SpecialIngredient> specialIngredient);
    /// The newest layer's, or the bottom anchor's when there is none.
    virtual Vector3 GetLastLayerPosition() const;
    /// Whether a layer of that height would rise above the top.
    virtual bool IsExceedingOnAdd(float layerHeight) const;
    virtual void AddLayer(Ref<SpecialIngredient> specialIngredient);
    virtual void RemoveLayer(Ref<BlenderLayer> removedLayer);
    virtual void PositionLastLayer();
    virtual void Reset() {}
    virtual void OnLayerRemoved() {}
    virtual void CheckReachedTop();

protected:
    void WhenDestroyed() override;

    /// The newest layer with a box collider, searched back from `before`.
    Ref<BlenderLayer> FindColliderLayer(size_t before) const;

    float m_LayerOverlapFactor = LAYER_OVERLAP_FACTOR;
    float m_DepthBTWLayers = Z_DISTANCE_BTW_LAYERS;
    Ref<SceneObject> m_MinLayer;
    Ref<SceneObject> m_MaxLayer;
    std::vector<Ref<BlenderLayer>> m_Layers;
    bool m_IsTopReached = false;
    /// The layers emptied because the jar was full; the jar is full while one of them is left.
    std::vector<Ref<BlenderLayer>> m_OverflowingLayers;
};

}
