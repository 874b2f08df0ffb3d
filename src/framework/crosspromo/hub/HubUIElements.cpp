/*
 * Fills the hub's icons, logos and banners with pictures and names, and turns taps on them into
 * telemetry and an event. A setup call stores one app's metadata and shows its textures; a later
 * tap reads that stored metadata, records it and passes it to the listeners of ButtonTapped. A tap
 * before any setup does nothing. The remaining components adjust layout: they resize a panel, fit
 * a label's fill to its text or move the lower edge of a scroll area. Scene references are
 * optional, and a missing one skips the work that needs it.
 */
#include "framework/crosspromo/hub/HubUIElements.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/hub/UserActivity.h"
#include "framework/crosspromo/network/GraphicExtensions.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"

namespace Kelto::KeltoNetwork::Hub {

REGISTER_TYPE(UIIcon, Component);
REGISTER_TYPE(UILogo, UIIcon);
REGISTER_TYPE(UIBanner, Component);
REGISTER_TYPE(UIContentContainer, Component);
REGISTER_TYPE(UILocalizedAdText, Component);
REGISTER_TYPE(UIResizeScrollRect, Component);

namespace {

// A missing texture leaves the present picture in place; it does not clear the image.
void ShowOn(const Ref<Image>& image, const std::shared_ptr<Texture2D>& texture) {
    if (image && texture) image->SetSprite(GraphicExtensions::SpriteFromTexture(texture));
}

/// What every tap on a hub asset records before it is reported.
void RecordTap(TappableHubAsset::eType assetType, const UIIcon::IconMetadata& metadata) {
    // Missing names are recorded as empty strings, so a tap counts even when its metadata is
    // incomplete.
    const std::string app = metadata.AppAcronym.value_or("");
    const std::string asset = metadata.AppAssetName.value_or("");
    UserActivity::AddToHubTelemery("cross_promo_type", EnumName(assetType));
    UserActivity::CreativesTapped(app, asset);
    UserActivity::AddToHubTelemery("app_name", app);
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::CreativeName, asset);
}

}

// The icon

void UIIcon::Describe(Fields<UIIcon>& fields) {
    fields.Optional("iconImage", &UIIcon::m_IconImage);
    fields.Optional("splitTitle", &UIIcon::SplitTitle);
    fields.Optional("assetType", &UIIcon::m_AssetType);
    fields.Optional("appNameLine1", &UIIcon::m_AppNameLine1);
    fields.Optional("appNameLine2", &UIIcon::m_AppNameLine2);
    fields.Optional("singleLineAppName", &UIIcon::m_SingleLineAppName);
    fields.Method("OnIconClicked", &UIIcon::OnIconClicked);
}

// Replaces the metadata as a whole, so nothing of a previous app remains. The call at the end is
// virtual: on a UILogo it shows the logo and not the texture passed here.
void UIIcon::SetupIcon(std::shared_ptr<Texture2D> texture, std::string storeKey, std::string nameLine1,
                       std::string nameLine2, std::string appName, std::string assetName, int iconPosition) {
    EnableUI();
    m_IconMetadata = IconMetadata{.AppNameLine1 = std::move(nameLine1),
                                  .AppNameLine2 = std::move(nameLine2),
                                  .StoreKey = std::move(storeKey),
                                  .AppAcronym = std::move(appName),
                                  .AppAssetName = std::move(assetName),
                                  .IconTexture = std::move(texture),
                                  .AppPosition = iconPosition};
    SetupIcon();
}

void UIIcon::SetupIcon() {
    // Without a texture the names stay as they are too, so a new name never appears beside the
    // previous app's icon.
    if (!m_IconMetadata || !m_IconMetadata->IconTexture) return;
    ShowTexture(m_IconMetadata->IconTexture);
    const std::string line1 = m_IconMetadata->AppNameLine1.value_or("");
    const std::string line2 = m_IconMetadata->AppNameLine2.value_or("");
    // With the lines "Word" and "Game", the split form fills two texts and the single form shows
    // "Word Game". The split form needs both texts; if one is missing, neither is set.
    if (SplitTitle) {
        if (m_AppNameLine1 && m_AppNameLine2) {
            m_AppNameLine1->SetText(line1);
            m_AppNameLine2->SetText(line2);
        }
    } else if (m_SingleLineAppName) {
        m_SingleLineAppName->SetText(fmt::format("{0} {1}", line1, line2));
    }
}

void UIIcon::ShowTexture(const std::shared_ptr<Texture2D>& texture) { ShowOn(m_IconImage, texture); }

// Works on the image's parent, so whatever else hangs beneath that parent is switched on and off
// with the icon.
void UIIcon::EnableUI() {
    if (m_IconImage && m_IconImage->GetObject().GetParent()) m_IconImage->GetObject().GetParent()->SetActive(true);
}

void UIIcon::DisableUI() {
    if (m_IconImage && m_IconImage->GetObject().GetParent()) m_IconImage->GetObject().GetParent()->SetActive(false);
}

// Affects touch only; the icon stays visible.
void UIIcon::ToggleTouch(bool enable) {
    if (m_IconImage) m_IconImage->SetRaycastTarget(enable);
}

void UIIcon::OnIconClicked() {
    if (!m_IconMetadata) return;
    if (!m_IconMetadata->StoreKey || m_IconMetadata->StoreKey->empty()) {
        // Without a store key, only an app that has its own address can be opened.
        const auto* app = KeltoNetworkCreativesConfiguration::GetAppMetadata(m_IconMetadata->AppAcronym.value_or(""));
        // Leaving before RecordTap means that a tap that can open nothing is neither recorded nor
        // reported.
        if (!app || app->Url.empty()) return;
    }
    // Recorded first, so the telemetry is in place by the time a listener of ButtonTapped acts on
    // the tap.
    RecordTap(m_AssetType, *m_IconMetadata);
    ButtonTapped(*m_IconMetadata);
}

void UIIcon::WhenDestroyed() {
    if (m_IconImage) m_IconImage->SetSprite(nullptr);
}

// The logo

void UILogo::Describe(Fields<UILogo>&) {}

// The metadata carries the app's icon for the listeners, while the picture on screen is the logo.
// The name lines stay unset and AppPosition keeps its default of 1.
void UILogo::SetupIcon(std::shared_ptr<Texture2D> iconTexture, std::shared_ptr<Texture2D> logoTexture,
                       std::string storeKey, std::string appName, std::string assetName) {
    m_IconMetadata = IconMetadata{.StoreKey = std::move(storeKey),
                                  .AppAcronym = std::move(appName),
                                  .AppAssetName = std::move(assetName),
                                  .IconTexture = std::move(iconTexture)};
    m_LogoTexture = std::move(logoTexture);
    SetupIcon();
}

// Replaces the base version, so the metadata is not consulted and no name texts are set.
void UILogo::SetupIcon() { ShowTexture(m_LogoTexture); }

void UILogo::WhenDestroyed() {
    // The base class takes the sprite off the image before the logo's texture is let go.
    UIIcon::WhenDestroyed();
    m_LogoTexture.reset();
}

// The banner

void UIBanner::Describe(Fields<UIBanner>& fields) {
    fields.Optional("iconImage", &UIBanner::m_IconImage);
    fields.Optional("bannerImage", &UIBanner::m_BannerImage);
    fields.Optional("assetType", &UIBanner::m_AssetType);
    fields.Method("OnIconClicked", &UIBanner::OnIconClicked);
}

// Leaves the metadata and the icon to the other overload, then adds the wide picture.
void UIBanner::SetupBanner(std::shared_ptr<Texture2D> iconTexture, std::shared_ptr<Texture2D> bannerTexture,
                           std::string storeKey, std::string bannerName, std::string assetName) {
    SetupBanner(UIIcon::IconMetadata{.StoreKey = std::move(storeKey),
                                     .AppAcronym = std::move(bannerName),
                                     .AppAssetName = std::move(assetName),
                                     .IconTexture = std::move(iconTexture)});
    m_BannerTextureToAssign = std::move(bannerTexture);
    ShowOn(m_BannerImage, m_BannerTextureToAssign);
}

// Called on its own, this changes the metadata and the icon and leaves the wide picture as it was.
void UIBanner::SetupBanner(const UIIcon::IconMetadata& metadata) {
    m_IconMetadata = metadata;
    ShowOn(m_IconImage, metadata.IconTexture);
}

// Unlike UIIcon::OnIconClicked, there is no test for a store key or an address, so listeners must
// cope with an app that has neither.
void UIBanner::OnIconClicked() {
    if (!m_IconMetadata) return;
    RecordTap(m_AssetType, *m_IconMetadata);
    if (!ButtonTapped.IsEmpty()) ButtonTapped(*m_IconMetadata);
}

void UIBanner::WhenDestroyed() {
    m_BannerTextureToAssign.reset();
    if (m_BannerImage) m_BannerImage->SetSprite(nullptr);
}

// Layout helpers

void UIContentContainer::Describe(Fields<UIContentContainer>& fields) {
    fields.Optional("panelTransform", &UIContentContainer::m_PanelTransform);
    fields.Optional("blurbTransform", &UIContentContainer::m_BlurbTransform);
}

// The offset is added to the current height, so calls add up: -50 given twice takes off 100 units,
// and the opposite offset undoes a call.
void UIContentContainer::AdjustPanelHeight(float offset) {
    if (m_PanelTransform) m_PanelTransform->SetSizeDelta(m_PanelTransform->GetSizeDelta() + Vector2(0, offset));
}

void UIContentContainer::AdjustBlurbPosition(float offset) {
    if (m_BlurbTransform) m_BlurbTransform->SetSizeDelta(m_BlurbTransform->GetSizeDelta() + Vector2(0, offset));
}

void UILocalizedAdText::Describe(Fields<UILocalizedAdText>& fields) {
    fields.Optional("adText", &UILocalizedAdText::m_AdText);
    fields.Optional("adTextColorFill", &UILocalizedAdText::m_AdTextColorFill);
}

// Remembers the fill's left edge as the scene has it, before UpdateAdText moves it. Without a fill
// the starting value stays 0.
void UILocalizedAdText::WhenCreated() {
    if (const auto fill = m_AdTextColorFill ? m_AdTextColorFill->GetComponent<RectTransform>() : nullptr)
        _rectLength = fill->GetOffsetMin().x;
}

void UILocalizedAdText::UpdateAdText() {
    if (!m_AdText) return;
    const auto fill = m_AdTextColorFill ? m_AdTextColorFill->GetComponent<RectTransform>() : nullptr;
    if (!fill) return;
    const auto characters = static_cast<float>(m_AdText->GetValue().size());
    // Counts from the remembered edge and not from the current one, so repeated calls do not push
    // the fill further out. With a start of 100 and a text of size 13, the edge goes to 100 - 13 *
    // 6 = 22.
    fill->SetOffsetMin({_rectLength - characters * UnitsPerCharacter, fill->GetOffsetMin().y});
}

void UIResizeScrollRect::Describe(Fields<UIResizeScrollRect>& fields) {
    fields.Optional("scrollRect", &UIResizeScrollRect::m_ScrollRect);
}

void UIResizeScrollRect::WhenStarted() {
    const Ref<SceneObject> parent = GetObject().GetParent();
    // This object is itself one of the parent's children, so a count of 1 means that it has no
    // sibling and keeps its full area.
    if (!m_ScrollRect || !parent || parent->GetChildren().size() <= 1) return;
    // The left offset is kept and the bottom one is replaced, not added to. Siblings are counted
    // only here, so one that is added later does not change the area.
    m_ScrollRect->SetOffsetMin({m_ScrollRect->GetOffsetMin().x, SharedBottomOffset});
}

}
