/*
 * Draws and moves the tray: its sliding panels, tab buttons, close button, backgrounds and
 * advertisement label. The controller's state and location decide which buttons appear, while this
 * component keeps its own record of whether the tray is open and whether it may be seen at all.
 * WhenStarted records the unscaled sizes, a configuration update then scales the tray and fills
 * the label, and an aspect ratio change scales it again. SetToAnchor chooses the screen edge
 * before Show and Hide move the panels. Button presses leave as events, so the decision to open or
 * close is taken by their listeners.
 */
#include "framework/crosspromo/drawer/CrossPromoUI.h"

#include "engine/core/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextMesh.h"
#include "framework/audio/AudioManager.h"
#include "framework/crosspromo/drawer/CrossPromoController.h"
#include "framework/crosspromo/drawer/CrossPromoDrawer.h"
#include "framework/crosspromo/network/DrawerUserActivity.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/time/AutoTimer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/layout/RepositionToResizeCam.h"
#include "framework/ui/components/panels/UIPanel.h"
#include "framework/ui/components/text/LocalizedText.h"
#include "framework/ui/styles/KUIStyleResource.h"

namespace Kelto::CrossPromo {

REGISTER_TYPE(CrossPromoUI, Component);

using Controller = CrossPromoController;

namespace {

// Gives an empty reference when the drawer does not exist. Callers then treat the tray as having
// no location and no shown state, which keeps its buttons off.
Ref<CrossPromoController> FindController() {
    return CrossPromoDrawer::IsInstanceNull() ? Ref<CrossPromoController>()
                                              : CrossPromoDrawer::Instance()->GetController();
}

void SetActive(const Ref<SceneObject>& object, bool isActive) {
    if (object) object->SetActive(isActive);
}

void PlayEffect(std::string_view path) {
    if (!Audio::AudioManager::IsInstanceNull()) Audio::AudioManager::Instance()->PlaySFX(path, false, 0, 1);
}

}

// The fields are optional, so a template may leave parts out; the methods below therefore test a
// part before using it.
void CrossPromoUI::Describe(Fields<CrossPromoUI>& fields) {
    fields.Optional("background", &CrossPromoUI::m_Background);
    fields.Optional("darkenedBackgrounds", &CrossPromoUI::m_DarkenedBackgrounds);
    fields.Optional("advertisementTextBackground", &CrossPromoUI::m_AdvertisementTextBackground);
    fields.Optional("advertisementText", &CrossPromoUI::m_AdvertisementText);
    fields.Optional("root", &CrossPromoUI::m_Root);
    fields.Optional("touchBlocker", &CrossPromoUI::m_TouchBlocker);
    fields.Optional("panel", &CrossPromoUI::m_Panel);
    fields.Optional("topPanel", &CrossPromoUI::m_TopPanel);
    fields.Optional("bottomPanel", &CrossPromoUI::m_BottomPanel);
    fields.Optional("scrollLimitParent", &CrossPromoUI::m_ScrollLimitParent);
    fields.Optional("trayButtonParent", &CrossPromoUI::m_TrayButtonParent);
    fields.Optional("advertisementTextResize", &CrossPromoUI::m_AdvertisementTextResize);
    fields.Optional("hideButtonResize", &CrossPromoUI::m_HideButtonResize);
    fields.Optional("adTextWithButtonPosition", &CrossPromoUI::m_AdTextWithButtonPosition);
    fields.Optional("adTextNoButtonPosition", &CrossPromoUI::m_AdTextNoButtonPosition);
    fields.Optional("topScreenAnchor", &CrossPromoUI::m_TopScreenAnchor);
    fields.Optional("bottomScreenAnchor", &CrossPromoUI::m_BottomScreenAnchor);
    fields.Optional("hideButtonAnchor", &CrossPromoUI::m_HideButtonAnchor);
    fields.Optional("hideOffscreenAnchor", &CrossPromoUI::m_HideOffscreenAnchor);
    fields.Optional("topShowTrayButtonParent", &CrossPromoUI::m_TopShowTrayButtonParent);
    fields.Optional("topHideTrayButtonParent", &CrossPromoUI::m_TopHideTrayButtonParent);
    fields.Optional("bottomShowTrayButtonParent", &CrossPromoUI::m_BottomShowTrayButtonParent);
    fields.Optional("bottomHideTrayButtonParent", &CrossPromoUI::m_BottomHideTrayButtonParent);
    fields.Optional("topShowTrayButton", &CrossPromoUI::m_TopShowTrayButton);
    fields.Optional("topHideTrayButton", &CrossPromoUI::m_TopHideTrayButton);
    fields.Optional("bottomShowTrayButton", &CrossPromoUI::m_BottomShowTrayButton);
    fields.Optional("bottomHideTrayButton", &CrossPromoUI::m_BottomHideTrayButton);
    fields.Optional("hideButtonBottom", &CrossPromoUI::m_HideButtonBottom);
    fields.Optional("hideButtonTop", &CrossPromoUI::m_HideButtonTop);
}

void CrossPromoUI::WhenStarted() {
    CrossPromoDrawer::ConfigurationUpdated.Add(this, &CrossPromoUI::OnConfigurationUpdated);
    SetActive(m_HideOffscreenAnchor, false);
    SetActive(m_HideButtonAnchor, false);
    for (const auto& button :
         {m_TopShowTrayButton, m_TopHideTrayButton, m_BottomShowTrayButton, m_BottomHideTrayButton})
        if (button) button->ButtonFiredResponse.Add(this, &CrossPromoUI::OnTrayButton);
    for (const auto& button : {m_HideButtonBottom, m_HideButtonTop})
        if (button) button->ButtonFiredResponse.Add(this, &CrossPromoUI::OnHideButton);
    // Just the main panel reports the end of its animation. The top and bottom panels, which also
    // move when merely the tabs change, do not reach OnPanelAnimationComplete.
    if (m_Panel) m_Panel->PanelAnimationComplete = {this, &CrossPromoUI::OnPanelAnimationComplete};
    // These scales must be recorded before UpdateTrayScale changes them, since it multiplies the
    // recorded values and not the current ones. Repeated updates therefore do not add up, and
    // _initialSizesSet holds scaling back until the records exist.
    if (m_TopPanel && m_TopPanel->GetObject().GetParent())
        _initialTopPanelScale = m_TopPanel->GetObject().GetParent()->GetLocalScale();
    if (m_BottomPanel && m_BottomPanel->GetObject().GetParent())
        _initialBottomPanelScale = m_BottomPanel->GetObject().GetParent()->GetLocalScale();
    if (m_ScrollLimitParent) _initialScrollLimitsScale = m_ScrollLimitParent->GetLocalScale();
    for (const auto& repositioner : {m_TrayButtonParent, m_AdvertisementTextResize, m_HideButtonResize})
        if (repositioner) repositioner->SetEnabled(false);
    _initialSizesSet = true;
    ColourBackgrounds();
}

void CrossPromoUI::ColourBackgrounds() {
    const auto& style = UI::KUIStyle::Instance()->GetStyle();
    if (!style) {
        Vevazez::LogWarning("CrossPromo",
                            "There currently is no Style set to choose material colours with for your tray. Is your "
                            "KUIStyle scriptable asset missing a reference?");
        return;
    }
    if (m_Background && m_Background->GetMaterial())
        m_Background->GetMaterial()->SetColor("_Color", style->PrimaryColor);
    // The first entry supplies the material for the whole list, so when it or its material is
    // missing, none of the backgrounds is darkened. The material is coloured once and then shared,
    // which gives the listed renderers the same colour.
    if (m_DarkenedBackgrounds.empty() || !m_DarkenedBackgrounds.front()) return;
    const auto darkened = m_DarkenedBackgrounds.front()->GetMaterial();
    if (!darkened) return;
    darkened->SetColor("_Color", ColorExtensions::Darken(style->PrimaryColor, 0.5f));
    for (const auto& renderer : m_DarkenedBackgrounds)
        if (renderer) renderer->SetSharedMaterial(darkened);
}

void CrossPromoUI::WhenDestroyed() {
    CrossPromoDrawer::ConfigurationUpdated.Remove(this, &CrossPromoUI::OnConfigurationUpdated);
    // The display can outlive this component, so the link made in OnConfigurationUpdated has to be
    // cut here.
    if (m_FollowedDisplay) m_FollowedDisplay->AspectRatioChanged.Remove(this, &CrossPromoUI::OnAspectRatioChanged);
    for (const auto& button :
         {m_TopShowTrayButton, m_TopHideTrayButton, m_BottomShowTrayButton, m_BottomHideTrayButton})
        if (button) button->ButtonFiredResponse.Remove(this, &CrossPromoUI::OnTrayButton);
    for (const auto& button : {m_HideButtonBottom, m_HideButtonTop})
        if (button) button->ButtonFiredResponse.Remove(this, &CrossPromoUI::OnHideButton);
    if (_timeSpentInView) _timeSpentInView->Dispose();
}

// The four tab buttons end in the same event, which carries no argument: a listener has to go by
// the tray's state, not by which button was pressed.
void CrossPromoUI::OnTrayButton() { TrayButtonFired(); }

void CrossPromoUI::OnHideButton() { HideButtonFired(); }

// Configuration, scale and label

void CrossPromoUI::OnConfigurationUpdated(CrossPromoConfiguration& config) {
    // The shared configuration is kept because later calls need it without being handed one:
    // OnAspectRatioChanged scales from it and Show refreshes the label from it.
    _config = CrossPromoDrawer::IsInstanceNull() ? nullptr : CrossPromoDrawer::Instance()->GetConfiguration();
    // One duration for the three panels lets the tray and its tabs move in step.
    for (const auto& panel : {m_Panel, m_TopPanel, m_BottomPanel})
        if (panel) panel->AnimationDuration = config.TrayPopUpTime;
    if (const auto display = FindDevice<IDisplay>()) {
        // The old link is removed before the new one is added, so a second update does not leave
        // two handlers scaling the tray for one change.
        if (m_FollowedDisplay) m_FollowedDisplay->AspectRatioChanged.Remove(this, &CrossPromoUI::OnAspectRatioChanged);
        display->AspectRatioChanged.Add(this, &CrossPromoUI::OnAspectRatioChanged);
        m_FollowedDisplay = display;
    }
    // Scaling comes first because the label's backdrop is sized with the inverse scale computed
    // there.
    UpdateTrayScale(config);
    UpdateAdvertisementText(config);
}

void CrossPromoUI::OnAspectRatioChanged(IDisplay&) {
    if (_config) UpdateTrayScale(*_config);
}

void CrossPromoUI::UpdateTrayScale(const CrossPromoConfiguration& config) {
    if (CrossPromoDrawer::IsInstanceNull() || !_initialSizesSet) return;
    // Both values end up in a divisor, the target ratio directly and the scaler through the
    // inverse. A zero in either leaves the tray at its present size.
    if (config.TrayScaler == 0 || config.TrayTargetAspectRatio == 0) return;
    Vector2 size{0};
    const Ref<Camera> camera =
        CameraManager::IsInstanceNull() ? Ref<Camera>() : CameraManager::Instance()->GetGUICamera();
    if (camera) {
        const Rect rect = camera->GetPixelRect();
        size = {rect.width, rect.height};
    } else {
        const Vector2Int screen = Screen::GetNativeSize();
        size = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
    }
    // Comparing the long side with the short one makes the result the same in portrait and
    // landscape. With TrayScaler 1 and a target of 1.5, a view of 2400 by 1200 has ratio 2 and
    // gives a scale of about 1.33 and an inverse of 0.75. A side of 0 or less stops here, before
    // the division.
    const float longSide = std::max(size.x, size.y), shortSide = std::min(size.x, size.y);
    if (shortSide <= 0) return;
    const float scale = config.TrayScaler * (longSide / shortSide) / config.TrayTargetAspectRatio;
    _inverseTrayScaler = 1 / scale;
    if (m_TopPanel && m_TopPanel->GetObject().GetParent())
        m_TopPanel->GetObject().GetParent()->SetLocalScale(_initialTopPanelScale * scale);
    if (m_BottomPanel && m_BottomPanel->GetObject().GetParent())
        m_BottomPanel->GetObject().GetParent()->SetLocalScale(_initialBottomPanelScale * scale);
    // The scroll limits and the repositioners take the inverse, which counteracts the scale given
    // to the panels' parents.
    if (m_ScrollLimitParent) m_ScrollLimitParent->SetLocalScale(_initialScrollLimitsScale * _inverseTrayScaler);
    for (const auto& repositioner : {m_TrayButtonParent, m_AdvertisementTextResize, m_HideButtonResize})
        if (repositioner) {
            repositioner->SetScaler({_inverseTrayScaler, 1});
            repositioner->Refresh(true);
        }
    // Raised last, so that listeners find the panels and the limits already resized.
    TrayScaleChange(scale);
}

// Runs at a configuration update and again at each opening, because the label's place also depends
// on whether the current location lets the player close the tray.
void CrossPromoUI::UpdateAdvertisementText(const CrossPromoConfiguration& config) {
    if (!m_AdvertisementText) return;
    const Ref<TextMesh> mesh = m_AdvertisementText->GetComponent<TextMesh>();
    if (_adTextLastPosition != config.AdTextPosition && mesh)
        mesh->SetAnchor(config.AdTextPosition == eAdTextPosition::LEFT ? TextAnchor::MiddleLeft
                                                                       : TextAnchor::MiddleRight);
    const Ref<CrossPromoController> controller = FindController();
    const CrossPromoLocation* location = controller ? controller->GetCurrentLocation() : nullptr;
    const bool right = config.AdTextPosition == eAdTextPosition::RIGHT;
    // Room for the close button matters just when the label is on the right and the tray may be
    // closed. The stored positions are meant for the left side and mirrored for the right: an x of
    // -300 stays -300 on the left and becomes 300 on the right.
    const Vector3 base =
        location && location->AllowTrayToClose && right ? m_AdTextWithButtonPosition : m_AdTextNoButtonPosition;
    const Vector3 position{right ? -base.x : base.x, base.y, base.z};
    // With a repositioner, the place is given as its start position and applied by the refresh;
    // without one, the label is moved directly.
    if (m_AdvertisementTextResize) {
        m_AdvertisementTextResize->SetStartPosition(position);
        m_AdvertisementTextResize->Refresh(true);
    } else {
        m_AdvertisementText->GetObject().SetLocalPosition(position);
    }
    // The text and the key are both set before the refresh, which would otherwise work from the
    // previous ones.
    m_AdvertisementText->DefaultText = config.AdText;
    m_AdvertisementText->SetKey(config.AdTextLocalizationKey);
    m_AdvertisementText->RefreshText();
    if (m_AdvertisementTextBackground && mesh) {
        // The label is measured as it will be drawn: the tray may not have shown what lies on its edge yet.
        const Bounds bounds = mesh->GetLocalBounds().Transformed(mesh->GetObject().GetWorldMatrix());
        // The backdrop follows the label's centre but keeps its own z, so its depth does not
        // change. The margin is added before the inverse scale is applied: a label of 200 by 30
        // with an inverse of 0.75 gives 168.75 by 30.
        const Ref<SceneObject> backdrop = m_AdvertisementTextBackground->GetObject();
        backdrop->SetPosition({bounds.Center.x, bounds.Center.y, backdrop->GetPosition().z});
        const Vector3 scale = backdrop->GetLocalScale();
        backdrop->SetLocalScale(
            {(bounds.Size.x + 25) * _inverseTrayScaler, (bounds.Size.y + 10) * _inverseTrayScaler, scale.z});
    }
    _adTextLastPosition = config.AdTextPosition;
}

// Anchors and visibility

void CrossPromoUI::SetToAnchor(eScreenPosition screenPosition) {
    _currentPosition = screenPosition;
    PlaceTray(screenPosition);
}

void CrossPromoUI::SetToTopAnchor() { PlaceTray(eScreenPosition::TOP); }

void CrossPromoUI::SetToBottomAnchor() { PlaceTray(eScreenPosition::BOTTOM); }

void CrossPromoUI::PlaceTray(eScreenPosition screenPosition) {
    const bool top = screenPosition == eScreenPosition::TOP;
    if (m_Panel) {
        m_Panel->GetObject().SetLocalPosition({0, 0, 0});
        m_Panel->DisplayedPosition = {0, 0, 0};
        // The sign puts the hidden place beyond the chosen edge, above for the top and below for
        // the bottom. It is set before HideImmediate so that the panel is hidden toward the new
        // edge; after a placement the tray needs Show to appear again.
        m_Panel->HiddenPositionDiff = {0, top ? HiddenPositionDifference : -HiddenPositionDifference, 0};
        m_Panel->HideImmediate();
    }
    const Ref<SceneObject>& anchor = top ? m_TopScreenAnchor : m_BottomScreenAnchor;
    // Keeping the local pose carries the tray's offset over to the new anchor instead of leaving
    // it where it stood on the screen.
    if (m_Root && anchor) m_Root->SetParent(anchor, eKeep::LOCAL_POSE);
}

void CrossPromoUI::SetVisible(bool visible, bool instant) {
    // Visibility is separate from being open: a tray can be open yet kept from view. The flag is
    // set first because SetCloseButtonVisible, called below, reads it.
    m_IsVisible = visible;
    SetActive(m_TouchBlocker, visible);
    if (visible) {
        if (instant) {
            // An instant return puts back the parts that belong to an open tray, and just when the
            // controller's state is SHOW. Otherwise the panels are set to their hidden places, so
            // that a later Show has somewhere to move them from.
            const Ref<CrossPromoController> controller = FindController();
            if (controller && controller->GetCurrentState() == Controller::eState::SHOW) {
                SetCloseButtonVisible(true);
                SetActive(m_HideOffscreenAnchor, true);
            }
            if (m_TrayButtonParent) m_TrayButtonParent->GetObject().SetActive(true);
        } else {
            for (const auto& panel : {m_Panel, m_TopPanel, m_BottomPanel})
                if (panel) panel->HideImmediate();
        }
        Visible(instant);
        return;
    }
    SetActive(m_HideButtonAnchor, false);
    SetActive(m_HideOffscreenAnchor, false);
    if (m_TrayButtonParent) m_TrayButtonParent->GetObject().SetActive(false);
    Invisible(instant);
}

void CrossPromoUI::SetCloseButtonVisible(bool visible) {
    if (!m_HideButtonAnchor) return;
    const Ref<CrossPromoController> controller = FindController();
    const CrossPromoLocation* location = controller ? controller->GetCurrentLocation() : nullptr;
    // The close button needs the request, a location that allows closing and a visible tray
    // together. Without a current location it stays off, whatever was asked.
    m_HideButtonAnchor->SetActive(visible && location && location->AllowTrayToClose && m_IsVisible);
    const bool bottom = _currentPosition == eScreenPosition::BOTTOM;
    // A tray at the bottom uses the button on its top edge and a tray at the top the one on its
    // bottom edge, so the button faces the screen.
    if (m_HideButtonTop) m_HideButtonTop->GetObject().SetActive(bottom);
    if (m_HideButtonBottom) m_HideButtonBottom->GetObject().SetActive(!bottom);
}

void CrossPromoUI::SetTrayButtonHolders(bool topShow, bool topHide, bool bottomShow, bool bottomHide) {
    SetActive(m_TopShowTrayButtonParent, topShow);
    SetActive(m_TopHideTrayButtonParent, topHide);
    SetActive(m_BottomShowTrayButtonParent, bottomShow);
    SetActive(m_BottomHideTrayButtonParent, bottomHide);
}

void CrossPromoUI::UpdateTrayButton() {
    const Ref<CrossPromoController> controller = FindController();
    // The state is read from the controller and not from m_IsTrayOpen, so the controller must hold
    // its new state before Show or Hide gets here. Without a controller the state counts as hidden
    // without a tab, and the four holders are switched off.
    const auto state = controller ? controller->GetCurrentState() : Controller::eState::HIDE_WITHOUT_TRAY_BUTTON;
    const bool withButton = state == Controller::eState::HIDE_WITH_TRAY_BUTTON ||
                            state == Controller::eState::HIDE_IMMEDIATE_WITH_TRAY_BUTTON ||
                            state == Controller::eState::SHOW;
    if (!controller || !controller->IsActive() || !withButton) {
        SetTrayButtonHolders(false, false, false, false);
        return;
    }
    // The buttons sit on the edge facing away from the tray.
    const bool shown = state == Controller::eState::SHOW;
    // At the bottom, SHOW activates m_TopShowTrayButtonParent alone and the two hidden states with
    // a tab activate m_TopHideTrayButtonParent alone. At the top, the bottom pair is used in the
    // same way.
    if (_currentPosition == eScreenPosition::BOTTOM)
        SetTrayButtonHolders(shown, !shown, false, false);
    else
        SetTrayButtonHolders(false, false, shown, !shown);
}

// The tray

void CrossPromoUI::Show() {
    // A panel that is already out ends the call here, so repeated calls do not raise TrayOpened,
    // play the sound or restart the timer again.
    if (!m_Panel || !m_Panel->IsHidden()) return;
    m_IsTrayOpen = true;
    TrayOpened();
    KeltoNetwork::DrawerUserActivity::OpenKNDrawer();
    KeltoNetwork::DrawerUserActivity::AddTelemetry(KeltoNetwork::DrawerUserActivity::Keys::DrawerDisplayed, "true");
    if (_config) UpdateAdvertisementText(*_config);
    SetCloseButtonVisible(true);
    UpdateTrayButton();
    // While the tray is kept from view these parts stay off, though the opening itself goes on;
    // SetVisible can switch them on later.
    if (m_IsVisible) {
        SetActive(m_HideOffscreenAnchor, true);
        if (m_TrayButtonParent) m_TrayButtonParent->GetObject().SetActive(true);
    }
    PlayEffect("Audio/SFX/KLT_CP_TrayIN");
    for (const auto& panel : {m_Panel, m_TopPanel, m_BottomPanel})
        if (panel) panel->Show();
    // The timer is made at the first opening and reused after that. Resetting it drops the part of
    // a tick left from the previous opening, while _totalTimeSpent is left alone and carries on.
    if (!_timeSpentInView) {
        _timeSpentInView = std::make_unique<AutoTimer>(1.0f);
        _timeSpentInView->Completed.Add(this, &CrossPromoUI::OnTimeInViewTick);
    } else {
        _timeSpentInView->Reset();
    }
    _timeSpentInView->Start();
}

void CrossPromoUI::Hide(bool hideImmediately, bool hideTrayButton, bool trayHasContent) {
    // Raised before the panel moves, and just for a panel that is out, so hiding a hidden tray
    // does not announce another closing.
    if (m_Panel && !m_Panel->IsHidden()) TrayClosed();
    m_IsTrayOpen = false;
    if (_timeSpentInView) _timeSpentInView->Stop();
    if (hideImmediately) {
        SetActive(m_HideOffscreenAnchor, false);
        // An immediate hide refreshes the tabs here; an animated one leaves that to
        // OnPanelAnimationComplete, when the tray is out of sight.
        UpdateTrayButton();
        if (m_Panel) m_Panel->HideImmediate();
        if (hideTrayButton) {
            SetActive(m_TouchBlocker, false);
            for (const auto& panel : {m_TopPanel, m_BottomPanel})
                if (panel) panel->HideImmediate();
            return;
        }
    } else {
        PlayEffect("Audio/SFX/KLT_CP_TrayOUT");
        if (m_Panel) m_Panel->Hide();
        if (hideTrayButton) {
            for (const auto& panel : {m_TopPanel, m_BottomPanel})
                if (panel) panel->Hide();
            return;
        }
    }
    // Reached when the tabs may stay. An empty tray brings up no tab, as there would be nothing to
    // open; otherwise the top and bottom panels are shown while the main panel is hidden.
    if (!trayHasContent) return;
    if (m_IsVisible && m_TrayButtonParent) m_TrayButtonParent->GetObject().SetActive(true);
    for (const auto& panel : {m_TopPanel, m_BottomPanel})
        if (panel) panel->Show();
}

void CrossPromoUI::OnPanelAnimationComplete(bool isHidden) {
    // The end of an opening needs no work. After a hide, the close button and the offscreen anchor
    // are switched off here and not in Hide, so they remain while the tray slides out.
    if (!isHidden) return;
    UpdateTrayButton();
    SetActive(m_HideOffscreenAnchor, false);
    SetActive(m_HideButtonAnchor, false);
}

void CrossPromoUI::OnTimeInViewTick(ITimer& timer) {
    // Time is added at completed ticks, so the rest of an unfinished one is not counted. The total
    // keeps its fraction and is rounded down just for the report: ticks of 1.3 and 1.4 make 2.7
    // and are sent as "2".
    _totalTimeSpent += timer.GetTimeElapsed();
    KeltoNetwork::DrawerUserActivity::AddTelemetry(KeltoNetwork::DrawerUserActivity::Keys::Duration,
                                                   Strings::ToText(Math::FloorToInt(_totalTimeSpent)));
    // The timer is started again by hand after each tick, and this goes on until Hide stops it.
    timer.Reset();
    timer.Start();
}

}
