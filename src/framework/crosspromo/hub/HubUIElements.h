#pragma once

#include "engine/scene/Component.h"
#include "framework/crosspromo/hub/TappableHubAsset.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
class Texture2D;
}

namespace Kelto::UI {
class KUIImage;
class KUIText;
}

namespace Kelto::KeltoNetwork::Hub {

/// An app's icon in the hub, with its name in one or two lines. A tap reports the app it stands for.
class UIIcon : public Component {
public:
    /// What a tap carries: enough to open the app's store page and to gate it with its icon.
    struct IconMetadata {
        std::optional<std::string> AppNameLine1;
        std::optional<std::string> AppNameLine2;
        std::optional<std::string> StoreKey;
        std::optional<std::string> AppAcronym;
        std::optional<std::string> AppAssetName;
        std::shared_ptr<Texture2D> IconTexture;
        int AppPosition = 1;
    };

    static void Describe(Fields<UIIcon>& fields);

    Event<const IconMetadata&> ButtonTapped;
    bool SplitTitle = true;

    virtual void SetupIcon(std::shared_ptr<Texture2D> texture, std::string storeKey, std::string nameLine1,
                           std::string nameLine2, std::string appName, std::string assetName, int iconPosition);
    virtual void EnableUI();
    virtual void DisableUI();
    virtual void ToggleTouch(bool enable);
    virtual void SetupIcon();
    void OnIconClicked();

    const std::optional<IconMetadata>& GetIconMetadata() const { return m_IconMetadata; }

protected:
    void WhenDestroyed() override;
    void ShowTexture(const std::shared_ptr<Texture2D>& texture);

    Ref<Image> m_IconImage;
    TappableHubAsset::eType m_AssetType = TappableHubAsset::eType::Ico;
    Ref<Text> m_AppNameLine1;
    Ref<Text> m_AppNameLine2;
    Ref<Text> m_SingleLineAppName;
    std::optional<IconMetadata> m_IconMetadata;
};

/// The maker's logo in the place of an icon.
class UILogo : public UIIcon {
public:
    static void Describe(Fields<UILogo>& fields);

    virtual void SetupIcon(std::shared_ptr<Texture2D> iconTexture, std::shared_ptr<Texture2D> logoTexture,
                           std::string storeKey, std::string appName, std::string assetName);
    void SetupIcon() override;
    using UIIcon::SetupIcon;

protected:
    void WhenDestroyed() override;

private:
    std::shared_ptr<Texture2D> m_LogoTexture;
};

/// A banner: an app's icon beside a wide picture. Unlike the icon it reports every tap.
class UIBanner : public Component {
public:
    static void Describe(Fields<UIBanner>& fields);

    Event<const UIIcon::IconMetadata&> ButtonTapped;

    void SetupBanner(std::shared_ptr<Texture2D> iconTexture, std::shared_ptr<Texture2D> bannerTexture,
                     std::string storeKey, std::string bannerName, std::string assetName);
    void SetupBanner(const UIIcon::IconMetadata& metadata);
    void OnIconClicked();

    const std::optional<UIIcon::IconMetadata>& GetIconMetadata() const { return m_IconMetadata; }

protected:
    void WhenDestroyed() override;

private:
    Ref<Image> m_IconImage;
    Ref<Image> m_BannerImage;
    TappableHubAsset::eType m_AssetType = TappableHubAsset::eType::Ban;
    std::shared_ptr<Texture2D> m_BannerTextureToAssign;
    std::optional<UIIcon::IconMetadata> m_IconMetadata;
};

/// The panel and blurb that the portrait popups make shorter.
class UIContentContainer : public Component {
public:
    static void Describe(Fields<UIContentContainer>& fields);

    void AdjustPanelHeight(float offset);
    /// Despite its name, the blurb's height changes.
    void AdjustBlurbPosition(float offset);

private:
    Ref<RectTransform> m_PanelTransform;
    Ref<RectTransform> m_BlurbTransform;
};

/// The advertisement label, whose coloured fill reaches further left the longer its text is.
class UILocalizedAdText : public Component {
public:
    static constexpr float UnitsPerCharacter = 12 * 0.5f;

    static void Describe(Fields<UILocalizedAdText>& fields);

    void UpdateAdText();

protected:
    void WhenCreated() override;

private:
    Ref<UI::KUIText> m_AdText;
    Ref<UI::KUIImage> m_AdTextColorFill;
    float _rectLength = 0;
};

/// A scroll area that makes room at the bottom when it shares its parent with something else.
class UIResizeScrollRect : public Component {
public:
    static constexpr float SharedBottomOffset = -275;

    static void Describe(Fields<UIResizeScrollRect>& fields);

protected:
    void WhenStarted() override;

private:
    Ref<RectTransform> m_ScrollRect;
};

}
