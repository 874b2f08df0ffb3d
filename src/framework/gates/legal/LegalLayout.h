#pragma once

#include "framework/ui/effects/KUIButtonEffect.h"

namespace Engine {
class LineRenderer;
class RectTransform;
class Sprite;
class Texture;
}

namespace Kelto::UI {
class KUIImage;
class KUIText;
}

namespace Kelto::Legal::UI {

/// Swaps the button's picture while it is held.
class PressedImageButtonEffect : public Kelto::UI::KUIButtonEffect {
public:
    static void Describe(Fields<PressedImageButtonEffect>& fields);

    void OnButtonDeselected(Kelto::UI::IKUIButton& button) override;
    void OnButtonPressed(Kelto::UI::IKUIButton& button) override;
    void OnButtonReleased(Kelto::UI::IKUIButton& button) override;

protected:
    void WhenCreated() override;

private:
    Ref<Kelto::UI::KUIImage> _image;
    std::shared_ptr<Texture> _pressedImage;
    std::shared_ptr<Sprite> _pressedSprite;
    std::shared_ptr<Sprite> _originalSprite;
};

/// On a portrait screen, grows its height by the screen's aspect and drops its extra width.
class AspectRatioHeightScaler : public Component {
public:
    static void Describe(Fields<AspectRatioHeightScaler>&) {}

    /// Whether the screen is portrait.
    static bool IsEqualToScreenOrientation();

protected:
    void WhenCreated() override;
};

/// Keeps its height a fixed share of a container's.
class RelativeHeightScaler : public Component {
public:
    static void Describe(Fields<RelativeHeightScaler>& fields);

    /// Takes the share from the heights as they are now.
    void CacheCurrentValues();
    void Scale();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    Ref<RectTransform> _containerRect;
    float _percentOfContainer = 1;
};

/// Takes its parent's height.
class UIScaleToParent : public Component {
public:
    static void Describe(Fields<UIScaleToParent>&) {}

    Ref<RectTransform> GetRectTransform();
    void FitToParent();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    Ref<RectTransform> _rectTransform;
};

/// Keeps a line under a label as long as its letters, and never longer than the label's box.
class UnderlineResizer : public Component {
public:
    static void Describe(Fields<UnderlineResizer>& fields);

    /// The letters' advances at the label's size and style.
    float CalculateWidth() const;
    float GetWidth() const;
    void Resize();

protected:
    /// Also once its label has its words, which a copied link gets only after its creation.
    void WhenStarted() override { Resize(); }
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    Ref<Kelto::UI::KUIText> _text;
    Ref<LineRenderer> _underlineRenderer;
};

}

namespace Kelto::LegalRequirements::Popup {

enum class TextOrientationOptions { Landscape = 0, Portrait = 1 };
ENUM_NAMES(TextOrientationOptions, Landscape, Portrait)

/// The sizes of a text in one language and one orientation.
struct TextOverrideData {
    static void Describe(Fields<TextOverrideData>& fields);

    TextOverrideData() = default;
    TextOverrideData(int fontSize, int minTextSize, int maxTextSize, TextOrientationOptions orientation,
                     std::string localeId)
        : FontSize(fontSize), MinTextSize(minTextSize), MaxTextSize(maxTextSize), Orientation(orientation),
          LocaleId(std::move(localeId)) {}

    int FontSize = 0;
    int MinTextSize = 0;
    int MaxTextSize = 0;
    TextOrientationOptions Orientation = TextOrientationOptions::Landscape;
    std::string LocaleId;
};

/// Gives a text the sizes of the first entry for the current language and the screen's orientation.
class AdjustTextBasedOnLocale : public Component {
public:
    static void Describe(Fields<AdjustTextBasedOnLocale>& fields);

    static bool DeviceOrientationMatches(TextOrientationOptions orientation);

protected:
    void WhenCreated() override;

private:
    Ref<Kelto::UI::KUIText> _textToAdjust;
    std::vector<TextOverrideData> _overrideData;
};

}
