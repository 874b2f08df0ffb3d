#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Baking {
class DoughvaleOrdersService;
}

namespace Doughvale::Progression {
class ProgressionService;
}

namespace Doughvale::MainMenu {

class MainMenuPuppet;
class MainMenuPuppetController;
class MainMenuView;

/// The picture of a dessert on its station, with its shadow on the counter.
class MainMenuDessertAsset : public Component {
public:
    static constexpr const char* VIP_ATLAS = "SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData";
    static constexpr const char* SHADOW_ASSET = "RecipeShadow";

    static void Describe(Fields<MainMenuDessertAsset>& fields);

    void Initialize(const std::string& dessertId);
    Ref<KeltoSprite> GetAsset() const { return m_Asset; }
    const std::string& GetDessertId() const { return m_DessertId; }

private:
    std::string m_AssetName;
    bool m_HasVIPAssets = true;
    Ref<KeltoSprite> m_Asset;
    Ref<KeltoSprite> m_Shadow;
    std::string m_DessertId;
};

/// The name plate under a dessert, with its play icon, and the buttons that start its recipe. A dessert that is coming
/// soon wears a badge and only makes its customer shake its head.
class MainMenuDessertTag : public Component {
public:
    enum class eButtonState { PLAY = 0, REACT = 2 };

    static constexpr const char* VIP_SPRITE_COLLECTION =
        "SpriteAtlas/MainMenu/DessertTag/MainMenuVIPDessertTag/MainMenuVIPDessertTagData";
    static constexpr const char* NAME_PLATE = "NamePlate";

    static void Describe(Fields<MainMenuDessertTag>& fields);

    const std::string& GetDessertId() const { return m_DessertId; }
    Ref<UIButton> GetPlayButton() const { return m_PlayButton; }
    Ref<UIButton> GetPuppetButton() const { return m_PuppetButton; }
    /// Marked so, or its recipe has not been written yet.
    bool IsComingSoon() const;

    void RefreshTag();
    void UpdateTag();
    void UpdateButtons(eButtonState state);
    void DisableButtons();
    void HideButtons();
    void OnPuppetUpdated(Ref<MainMenuPuppet> puppet);
    void CakeStartDessert();
    void PuppetStartDessert();
    void PlayReactionAnimation();

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void RemoveButtonResponses();
    /// Whether the recipe started.
    bool StartDessert();
    void LogStartCakeEvent();

    std::string m_DessertId;
    Ref<UIButton> m_PlayButton;
    Ref<UIButton> m_PuppetButton;
    Ref<SceneObject> m_ButtonIcon;
    Ref<SceneObject> m_Badge;
    Ref<MainMenuPuppetController> m_PuppetController;
    Ref<KeltoSprite> m_BackgroundSprite;
    Ref<SceneObject> m_VIPBackgroundAnchor;
    Ref<MainMenuView> m_MainMenuView;
    bool m_IsComingSoon = false;
    std::shared_ptr<Kelto::Baking::DoughvaleOrdersService> m_OrdersService;
    std::shared_ptr<Progression::ProgressionService> m_ProgressionService;
};

/// One dessert of the strip: its picture, its tag and its customer.
class MainMenuDessert : public Component {
public:
    static void Describe(Fields<MainMenuDessert>& fields);

    Ref<MainMenuDessertTag> GetTag() const { return m_Tag; }
    Ref<MainMenuDessertAsset> GetAssetAnchor() const { return m_AssetAnchor; }
    Ref<MainMenuPuppetController> GetPuppetController() const { return m_PuppetControler; }

protected:
    void WhenCreated() override;

private:
    Ref<MainMenuDessertAsset> m_AssetAnchor;
    Ref<MainMenuDessertTag> m_Tag;
    Ref<MainMenuPuppetController> m_PuppetControler;
    Ref<SceneObject> m_Shadow;
};

/// A customer at the counter: breathes, blinks, and shakes or cheers when touched.
class MainMenuPuppet : public Component {
public:
    static void Describe(Fields<MainMenuPuppet>& fields);

    const std::string& GetCustomerName() const { return m_CustomerName; }
    /// "REACTION_NO" shakes the head; anything else is a happy hop.
    void PlayReaction(const std::string& reaction);

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    std::string m_CustomerName;
    Ref<SceneObject> m_Body;
    Ref<SceneObject> m_Head;
    Ref<KeltoSprite> m_Eyes;
    float m_Clock = 0;
    float m_NextBlink = 2;
    float m_BlinkLeft = 0;
    float m_ShakeLeft = 0;
    float m_HopLeft = 0;
    Vector3 m_BodyScale{1};
    Vector3 m_HeadPosition{0};
};

/// Puts the customer whose order is for this dessert beside it, and takes it away once the order is served.
class MainMenuPuppetController : public Component {
public:
    static void Describe(Fields<MainMenuPuppetController>& fields);

    void Initialize(Callback<void(Ref<MainMenuPuppet>)> onPuppetUpdated);
    Ref<MainMenuPuppet> GetPuppet() const { return m_Puppet; }
    void PlayReaction(const std::string& reaction);
    /// Shows the customer of the dessert's open order, or nobody.
    void UpdatePuppet();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    std::string m_DessertId;
    Ref<SceneObject> m_Anchor;
    Ref<MainMenuPuppet> m_Puppet;
    Callback<void(Ref<MainMenuPuppet>)> m_OnPuppetUpdated;
    std::shared_ptr<Kelto::Baking::DoughvaleOrdersService> m_OrdersService;
};

}
