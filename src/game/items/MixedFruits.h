#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// A pack of fruit pieces: sprite slots under one transform, filled with a random mix of fruit kinds at random angles
/// and in a random depth order. The pieces can also fall one at a time.
class MixedFruits : public Component {
public:
    static inline const std::vector<std::string> DEFAULT_FRUITS{"Apple", "Plum", "Raspberry", "Kiwi"};
    static constexpr float DROP_DURATION = 0.5f;
    static constexpr float DROP_MAX_TURN = 60;
    static constexpr float DEPTH_STEP = 0.001f;

    static void Describe(Fields<MixedFruits>& fields);

    /// With the sprite index of a piece that has finished falling.
    Event<int> OnFruitDropped;

    const std::vector<Ref<KeltoSprite>>& FruitSprites() const { return m_FruitSprites; }
    /// True once no piece is active.
    bool IsDropFinished() const;
    /// The sprite name of every piece, in order.
    std::vector<std::string> FruitList() const;

    /// Every piece back and opaque, from the first to fall; with `randomize`, a new mix of the same kinds.
    virtual void Reset(bool randomize);
    virtual void SetRandomAngleOnAllItems();
    virtual void SetAlpha(float /*alpha*/) {}
    /// The kinds to mix from now on; each is also the name of its sprite.
    virtual void SetAvailableItemList(const std::vector<std::string>& fruitList);
    virtual void RegisterInitialPosition();
    virtual void ResetToInitialPosition();
    virtual void DropNextFruit(float distance);
    virtual void DropFruit(float distance);
    virtual void OnFruitDroppedCallback(Ref<SceneObject> droppedObject);
    /// Shares the pieces out evenly between the kinds, at random, then dresses and stacks them.
    virtual void AssignItemToTransforms(const std::vector<std::string>& selectedItems);
    virtual void AssignSprites(const OrderedMap<std::string, std::vector<Ref<KeltoSprite>>>& itemCategory);

protected:
    void WhenCreated() override;

private:
    static std::string FindItemNameForSprite(const Ref<KeltoSprite>& sprite,
                                             const OrderedMap<std::string, std::vector<Ref<KeltoSprite>>>& groups);
    static void AddRandomAngle(const Ref<KeltoSprite>& sprite);
    void SetItemsDepth();

    Ref<SceneObject> m_FruitTransform;
    std::vector<Ref<KeltoSprite>> m_FruitSprites;
    std::vector<std::string> m_AvailableFruits;
    std::vector<Vector3> m_InitialPositions;
    int m_DropIndex = 0;
};

}
