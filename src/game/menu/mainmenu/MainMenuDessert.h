#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {
class KeltoAnimator;
}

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
    static constexpr const char* NAMEPLATE_TRANSITION_ANIMATION = "Nameplate_Transition";
    static constexpr float PLAY_ICON_DELAY = 0.4f;

    static void Describe(Fields<MainMenuDessertTag>& fields);

    const std::string& GetDessertId() const { return m_DessertId; }
    Ref<UIButton> GetPlayButton() const { return m_PlayButton; }
    Ref<UIButton> GetPuppetButton() const { return m_PuppetButton; }
    Ref<SceneObject> GetButtonIcon() const { return m_ButtonIcon; }
    /// Marked so, or its recipe has not been written yet.
    bool IsComingSoon() const;

    void RefreshTag();
    void UpdateTag();
    void UpdateButtons(eButtonState state);
    void DisableButtons();
    void HideButtons();
    void OnPuppetUpdated(Ref<MainMenuPuppet> puppet);
    /// The dessert has just been revealed: the plate turns over and the dessert can be played.
    void DessertLevelAvailable(bool refreshButtonCallback);
    /// The tag stops following level gains while a payoff shows them itself.
    void PayoffStarted();
    void PayoffReveal();
    Ref<KeltoSprite> GetLevelBackgroundSprite() const { return m_LevelBackgroundSprite; }
    void CakeStartDessert();
    void PuppetStartDessert();
    void PlayReactionAnimation();

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void RemoveButtonResponses();
    void ShowPlayable();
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
    Ref<KeltoSprite> m_LevelBackgroundSprite;
    Ref<KeltoAnimator> m_PlateAnimator;
    Ref<MainMenuView> m_MainMenuView;
    bool m_IsComingSoon = false;
    std::shared_ptr<Kelto::Baking::DoughvaleOrdersService> m_OrdersService;
    std::shared_ptr<Progression::ProgressionService> m_ProgressionService;
};

/// One dessert of the strip: its picture, its tag and its customer. A payoff lifts the picture above the counter,
/// lets it hover and drops it back.
class MainMenuDessert : public Component {
public:
    /// The picture's own look once the glow of a payoff is over.
    static constexpr const char* NORMAL_SHADER = "KeltoSprite/UnlitBlendColor";

    static void Describe(Fields<MainMenuDessert>& fields);

    Ref<MainMenuDessertTag> GetTag() const { return m_Tag; }
    Ref<MainMenuDessertAsset> GetAssetAnchor() const { return m_AssetAnchor; }
    Ref<MainMenuPuppetController> GetPuppetController() const { return m_PuppetControler; }
    Ref<KeltoSprite> GetPictureSprite() const { return m_AssetAnchor->GetAsset(); }

    Vector3 GetPayoffOriginalPosition() const { return m_PayoffOriginalPosition; }
    void SetPayoffOriginalPosition(Vector3 position) { m_PayoffOriginalPosition = position; }
    Vector3 GetPayoffHoveringPosition() const { return m_PayoffHoveringPosition; }
    Vector3 GetPayoffTopPosition() const { return m_PayoffTopPosition; }
    void SetPayoffTopPosition(Vector3 position) { m_PayoffTopPosition = position; }
    bool IsHovering() const { return m_IsHovering; }

    void StartHovering();
    /// The holder settles at the height it rocked about, and the picture where the payoff set it down.
    void StopHovering();
    /// Measures the payoff's positions from where the picture stands now.
    void UpdatePayoffPositions();
    /// The picture rises to hover over its station, without its shadow.
    void AvailablePayoffReveal();
    void LockedPayoffReveal();
    void PayoffStarted();
    /// The picture is back on the counter, with its shadow.
    void PayoffCrashDessert();

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    Vector3 HOVERING_OFFSET{0, 140, 0};
    Vector3 TOP_OFFSET{0, 250, 0};

    Ref<MainMenuDessertAsset> m_AssetAnchor;
    Ref<MainMenuDessertTag> m_Tag;
    Ref<MainMenuPuppetController> m_PuppetControler;
    Ref<SceneObject> m_Shadow;
    Vector3 m_PayoffOriginalPosition{0};
    Vector3 m_PayoffHoveringPosition{0};
    Vector3 m_PayoffTopPosition{0};
    bool m_IsHovering = false;
    float m_MaxHeight = 0;
    float m_MinHeight = 0;
    float m_HoverHeight = 0;
    float m_HoverRange = 0;
    /// Radians a second.
    float m_HoverSpeed = 1.5f;
};

}
