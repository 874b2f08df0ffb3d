#pragma once

#include "engine/tween/Tween.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/sweets/IDippable.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {

/// An apple on a stick, glazed by dipping. The glaze shines at once, and a drip runs down it a moment later.
class CandyApple : public Dessert, public IDippable {
public:
    static constexpr Color APPLE_CORE_COLOR = Color::FromBytes(248, 245, 224);
    static constexpr Color APPLE_SKIN_COLOR_RED = Color::FromBytes(171, 0, 0);
    static constexpr Color APPLE_SKIN_COLOR_GREEN = Color::FromBytes(205, 194, 48);
    /// Seconds before the drip shows, and seconds of its fade.
    static constexpr float DRIP_DELAY = 1;
    static constexpr float DRIP_FADE_TIME = 1;

    static void Describe(Fields<CandyApple>& fields);

    Ref<Sprites::KeltoSprite> GetDripLayer() const { return m_DripLayer; }
    Ref<Sprites::KeltoSprite> GetDripPool() const { return m_DripPool; }
    bool IsDripPending() const { return m_DelayCallId != -1; }

    void RevealDippingLayer(Color color) override;
    /// Takes the glaze off, with the drip and any drip still to come.
    void HideDippingLayer() override;
    bool IsDipped() override;
    /// The apple hangs on its stick: what is left of it once bitten stays up only where it reaches what the stick
    /// holds, the apple down to the foot of its glaze.
    std::vector<Ref<Renderer>> GetHolders() const override;
    /// The core is narrow at its waist: beside it there, the apple hangs from nothing.
    bool IsHeldWhereItsHoldersAreDrawn() const override { return true; }

    virtual void RevealLeaf();
    virtual void HideLeaf();
    virtual void RevealDripLayer();
    virtual void SetSprinklesCanvaActive();

protected:
    void WhenDestroyed() override;

private:
    void CancelDrip();

    std::vector<Ref<Renderer>> m_AppleGlazedLayers;
    Ref<Sprites::KeltoSprite> m_DripLayer;
    /// What the drip left on the plate round the apple's foot, which shows with it and stays when the apple is eaten.
    Ref<Sprites::KeltoSprite> m_DripPool;
    Ref<Sprites::KeltoSprite> m_ReflectionLayer;
    Ref<SceneObject> m_SprinklesCanva;
    Ref<Renderer> m_AppleLeaf;
    /// A picture that is not drawn, over what the stick holds up.
    Ref<Renderer> m_StickHold;
    int m_DelayCallId = -1;
    Tween m_DripRevealTween;
};

}
