#pragma once

#include "game/props/desserts/Dessert.h"
#include "game/props/sweets/IDippable.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {

class RecipeItemAnchor;

/// A cake ball on a stick, coated by dipping. The ball shows once it has dropped onto the stick.
class CakePop : public Dessert, public IDippable {
public:
    static constexpr const char* STICK_ANCHOR_ID = "StickAnchor";

    static void Describe(Fields<CakePop>& fields);

    Ref<Sprites::KeltoSprite> GetCakeBall() const { return m_CakeBall; }
    Ref<Sprites::KeltoSprite> GetChocolateDip() const { return m_ChocolateDip; }

    void ShowCakeBall();
    void HideCakeBall();
    void Reset() override;

    void RevealDippingLayer(Color color) override;
    void HideDippingLayer() override;
    bool IsDipped() override;
    /// The sprite of the stick standing on the stick anchor, if any.
    virtual Ref<Sprites::KeltoSprite> GetStick() const;

protected:
    void WhenDestroyed() override;

private:
    Ref<Sprites::KeltoSprite> m_CakeBall;
    Ref<Sprites::KeltoSprite> m_ChocolateDip;
    Ref<RecipeItemAnchor> m_StickAnchor;
};

/// The cake pop seen close up, for sprinkling: it takes the coat and the stick of the cake pop it copies.
class CakePopZoomIn : public Dessert {
public:
    static void Describe(Fields<CakePopZoomIn>& fields);

    Ref<Sprites::KeltoSprite> GetChocolateLayer() const { return m_ChocolateLayer; }
    Ref<Sprites::KeltoSprite> GetStick() const { return m_Stick; }
    Ref<Renderer> GetSprinkleRenderer() const { return m_SprinkleRenderer; }

    void Copy() override;
    virtual void CopyContentFromCakePop(Ref<CakePop> cakePop);
    virtual void SetStick(Ref<CakePop> cakePop);

private:
    Ref<Sprites::KeltoSprite> m_ChocolateLayer;
    Ref<Sprites::KeltoSprite> m_Stick;
    Ref<Renderer> m_SprinkleRenderer;
};

/// The finished bunch of cake pops, each a copy of the close-up: its coat, its stick and its sprinkles.
class CakePopBouquet : public Dessert {
public:
    static constexpr Color CAKE_POP_BALL_COLOR = Color::FromBytes(108, 65, 31);

    static void Describe(Fields<CakePopBouquet>& fields);

    void Copy() override;
    virtual void CopyContentFromCakePop(Ref<CakePopZoomIn> cakePopZoomIn);
    virtual void SetDipColor(const Material& material);
    virtual void SetStick(Ref<Sprites::KeltoSprite> stickSprite);
    virtual void SetSprinkles(Ref<Renderer> sprinkleRenderer);
    /// Its sticks.
    std::vector<Ref<Renderer>> GetHolders() const override;
    /// Each stick slants out of its ball: it holds where it is drawn, not across its straight box.
    bool IsHeldWhereItsHoldersAreDrawn() const override { return true; }
    /// Each pop on its stick: its ball, its coat and its sprinkles.
    std::vector<std::vector<Ref<Renderer>>> GetHeldParts() const override;

protected:
    void WhenDestroyed() override;

private:
    std::vector<Ref<Sprites::KeltoSprite>> m_ChocolateDips;
    std::vector<Ref<Sprites::KeltoSprite>> m_StickAnchors;
    std::vector<Ref<Renderer>> m_SprinkleRenderers;
};

}
