/*
 * Holds the state and scene references behind a tray that opens and closes at a screen edge, and
 * reports changes through events that others subscribe to. Visibility and the open tray are two
 * separate flags, each with its own getter and its own pair of events, so neither can be read from
 * the other. The getters hand back stored values and compute nothing at the moment of the call.
 * Configuration comes in as a parameter of the update methods and is also held as a shared
 * pointer, which starts out null.
 */
#pragma once

#include "framework/crosspromo/drawer/CrossPromoConfiguration.h"
#include "framework/foundation/time/AutoTimer.h"

namespace Engine {
class Renderer;
}

namespace Kelto {
class IDisplay;
class ITimer;
}

namespace Kelto::UI::Components {
class LocalizedText;
class RepositionToResizeCam;
class UIButton;
class UIPanel;
}

namespace Kelto::CrossPromo {

/// What the drawer looks like: its tray at the top or bottom edge of the screen, the tray and hide buttons, the
/// advertisement label, the backgrounds in the style's colour, the tray's scale for the screen, and how long the tray
/// has been open.
class CrossPromoUI : public Component {
public:
    static constexpr float HiddenPositionDifference = 160;

    static void Describe(Fields<CrossPromoUI>& fields);

    Event<> TrayOpened;
    Event<> TrayClosed;
    Event<> TrayButtonFired;
    Event<> HideButtonFired;
    /// Whether the change was instant.
    Event<bool> Visible;
    Event<bool> Invisible;
    Event<float> TrayScaleChange;

    void Show();
    // All three arguments are bools, so the compiler accepts them in any order; check each call
    // against this list.
    void Hide(bool hideImmediately, bool hideTrayButton, bool trayHasContent);
    void SetVisible(bool visible, bool instant);
    void SetToAnchor(eScreenPosition screenPosition);
    void SetToTopAnchor();
    void SetToBottomAnchor();
    void SetCloseButtonVisible(bool visible);
    void UpdateTrayButton();
    void UpdateAdvertisementText(const CrossPromoConfiguration& config);
    void UpdateTrayScale(const CrossPromoConfiguration& config);

    bool IsVisible() const { return m_IsVisible; }
    bool IsTrayOpen() const { return m_IsTrayOpen; }
    eScreenPosition GetCurrentPosition() const { return _currentPosition; }
    float GetInverseTrayScaler() const { return _inverseTrayScaler; }
    float GetTotalTimeSpent() const { return _totalTimeSpent; }

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void OnConfigurationUpdated(CrossPromoConfiguration& config);
    void OnAspectRatioChanged(IDisplay& display);
    void OnTrayButton();
    void OnHideButton();
    void OnPanelAnimationComplete(bool isHidden);
    void OnTimeInViewTick(ITimer& timer);
    void PlaceTray(eScreenPosition screenPosition);
    void SetTrayButtonHolders(bool topShow, bool topHide, bool bottomShow, bool bottomHide);
    void ColourBackgrounds();

    Ref<Renderer> m_Background;
    std::vector<Ref<Renderer>> m_DarkenedBackgrounds;
    Ref<Renderer> m_AdvertisementTextBackground;
    Ref<UI::Components::LocalizedText> m_AdvertisementText;
    Ref<SceneObject> m_Root;
    Ref<SceneObject> m_TouchBlocker;
    Ref<UI::Components::UIPanel> m_Panel;
    Ref<UI::Components::UIPanel> m_TopPanel;
    Ref<UI::Components::UIPanel> m_BottomPanel;
    Ref<SceneObject> m_ScrollLimitParent;
    Ref<UI::Components::RepositionToResizeCam> m_TrayButtonParent;
    Ref<UI::Components::RepositionToResizeCam> m_AdvertisementTextResize;
    Ref<UI::Components::RepositionToResizeCam> m_HideButtonResize;
    // The two places differ in x alone, -735 against -823.5, which is 88.5 units. Change y or z in
    // both, or the label will also move in that direction when it switches between them.
    Vector3 m_AdTextWithButtonPosition{-735, 65.95f, -2};
    Vector3 m_AdTextNoButtonPosition{-823.5f, 65.95f, -2};
    Ref<SceneObject> m_TopScreenAnchor;
    Ref<SceneObject> m_BottomScreenAnchor;
    Ref<SceneObject> m_HideButtonAnchor;
    Ref<SceneObject> m_HideOffscreenAnchor;
    Ref<SceneObject> m_TopShowTrayButtonParent;
    Ref<SceneObject> m_TopHideTrayButtonParent;
    Ref<SceneObject> m_BottomShowTrayButtonParent;
    Ref<SceneObject> m_BottomHideTrayButtonParent;
    Ref<UI::Components::UIButton> m_TopShowTrayButton;
    Ref<UI::Components::UIButton> m_TopHideTrayButton;
    Ref<UI::Components::UIButton> m_BottomShowTrayButton;
    Ref<UI::Components::UIButton> m_BottomHideTrayButton;
    Ref<UI::Components::UIButton> m_HideButtonBottom;
    Ref<UI::Components::UIButton> m_HideButtonTop;

    eScreenPosition _currentPosition = eScreenPosition::BOTTOM;
    Vector3 _initialTopPanelScale{1};
    Vector3 _initialBottomPanelScale{1};
    Vector3 _initialScrollLimitsScale{1};
    // Starts false, while the three scales above hold their default of 1 and not yet a size read
    // from the scene.
    bool _initialSizesSet = false;
    float _inverseTrayScaler = 1;
    // Empty is a state of its own, distinct from each value of the enum: no position has been
    // recorded.
    std::optional<eAdTextPosition> _adTextLastPosition;
    // Owned by this component alone. unique_ptr needs the complete type to delete the timer, hence
    // the include of AutoTimer.h where other types are only declared.
    std::unique_ptr<AutoTimer> _timeSpentInView;
    float _totalTimeSpent = 0;
    std::shared_ptr<CrossPromoConfiguration> _config;
    std::shared_ptr<IDisplay> m_FollowedDisplay;
    // Starts true while the tray starts closed, so a new component answers IsVisible() with true
    // and IsTrayOpen() with false.
    bool m_IsVisible = true;
    bool m_IsTrayOpen = false;
};

}
