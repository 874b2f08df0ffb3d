/*
 * Adjusts legal screens to the device: heights, underlines, pressed pictures and text sizes. The
 * three resizing components share one pattern: they apply their size when enabled, listen to their
 * own rectangle's SizeChanged, and stop listening when disabled. The aspect ratio scaler and the
 * locale adjustment instead run once, at creation, so a later rotation or change of language does
 * not reach them.
 */
#include "framework/gates/legal/LegalLayout.h"

#include "engine/core/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"

namespace Kelto::Legal::UI {

REGISTER_TYPE(PressedImageButtonEffect, Kelto::UI::KUIButtonEffect);
REGISTER_TYPE(AspectRatioHeightScaler, Component);
REGISTER_TYPE(RelativeHeightScaler, Component);
REGISTER_TYPE(UIScaleToParent, Component);
REGISTER_TYPE(UnderlineResizer, Component);

namespace {

bool IsPortrait() {
    const Vector2Int size = Screen::GetNativeSize();
    // A square screen is not portrait, since the comparison is strict.
    return size.x < size.y;
}

}

void PressedImageButtonEffect::Describe(Fields<PressedImageButtonEffect>& fields) {
    fields.Optional("image", &PressedImageButtonEffect::_image);
    fields.Optional("pressedImage", &PressedImageButtonEffect::_pressedImage);
}

void PressedImageButtonEffect::WhenCreated() {
    KUIButtonEffect::WhenCreated();
    // The original sprite has to be read before the first press, because release and deselection
    // both put it back. The pressed sprite is built once here, not on each press.
    if (_image) _originalSprite = _image->GetSprite();
    if (_pressedImage) _pressedSprite = Sprite::FromTexture(_pressedImage);
}

void PressedImageButtonEffect::OnButtonPressed(Kelto::UI::IKUIButton& button) {
    KUIButtonEffect::OnButtonPressed(button);
    if (_image) _image->SetSprite(_pressedSprite);
}

void PressedImageButtonEffect::OnButtonReleased(Kelto::UI::IKUIButton& button) {
    KUIButtonEffect::OnButtonReleased(button);
    if (_image) _image->SetSprite(_originalSprite);
}

// Restores the picture when the selection is lost during a press, so the button does not stay in
// its pressed look.
void PressedImageButtonEffect::OnButtonDeselected(Kelto::UI::IKUIButton&) {
    if (_image) _image->SetSprite(_originalSprite);
}

// Despite the name nothing of the component is compared: it simply tells whether the screen is
// portrait.
bool AspectRatioHeightScaler::IsEqualToScreenOrientation() { return IsPortrait(); }

void AspectRatioHeightScaler::WhenCreated() {
    Component::WhenCreated();
    if (!IsPortrait()) return;
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Vector2Int size = Screen::GetNativeSize();
    // Stretches the height by the screen's ratio: on 1080 by 1920 a height of 90 becomes 160. The
    // width delta becomes 0 whatever it was. This multiplies the current height, so running it
    // twice would stretch twice.
    rect->SetSizeDelta({0, rect->GetSizeDelta().y * static_cast<float>(size.y) / static_cast<float>(size.x)});
}

void RelativeHeightScaler::Describe(Fields<RelativeHeightScaler>& fields) {
    fields.Optional("containerRect", &RelativeHeightScaler::_containerRect);
    fields.Optional("percentOfContainer", &RelativeHeightScaler::_percentOfContainer);
}

void RelativeHeightScaler::CacheCurrentValues() {
    const Ref<RectTransform> own = GetComponent<RectTransform>();
    // A container height of 0 would mean dividing by zero, so the earlier share is kept.
    if (!_containerRect || !own || _containerRect->GetSizeDelta().y == 0) return;
    // A fraction, not a number up to 100: a height of 50 in a container of 200 gives 0.25, and
    // Scale then makes it 100 when the container grows to 400.
    _percentOfContainer = own->GetSizeDelta().y / _containerRect->GetSizeDelta().y;
}

void RelativeHeightScaler::Scale() {
    const Ref<RectTransform> own = GetComponent<RectTransform>();
    if (!_containerRect || !own) return;
    const Vector2 target(own->GetSizeDelta().x, _containerRect->GetSizeDelta().y * _percentOfContainer);
    // This method listens to the size it sets. Skipping an equal size ends the loop, as a second
    // call computes the same target and does nothing.
    if (own->GetSizeDelta() != target) own->SetSizeDelta(target);
}

void RelativeHeightScaler::WhenEnabled() {
    if (const Ref<RectTransform> own = GetComponent<RectTransform>())
        own->SizeChanged.AddOnce(this, &RelativeHeightScaler::Scale);
    // Applied directly as well, to catch up with changes made while the component was disabled.
    Scale();
}

void RelativeHeightScaler::WhenDisabled() {
    if (const Ref<RectTransform> own = GetComponent<RectTransform>())
        own->SizeChanged.Remove(this, &RelativeHeightScaler::Scale);
}

Ref<RectTransform> UIScaleToParent::GetRectTransform() {
    // Looked up on first need and kept, so later calls skip the component search.
    if (!_rectTransform) _rectTransform = GetComponent<RectTransform>();
    return _rectTransform;
}

void UIScaleToParent::FitToParent() {
    const Ref<RectTransform> own = GetRectTransform();
    // Without a rectangle or a parent there is nothing to fit, and the size stays as it is.
    const Ref<RectTransform> parent = own ? own->GetParentRect() : nullptr;
    if (!parent) return;
    const Vector2 target(own->GetSizeDelta().x, parent->GetSizeDelta().y);
    // The same guard as in RelativeHeightScaler::Scale, since setting the size can lead back here.
    if (own->GetSizeDelta() != target) own->SetSizeDelta(target);
}

void UIScaleToParent::WhenEnabled() {
    if (const Ref<RectTransform> own = GetRectTransform())
        own->SizeChanged.AddOnce(this, &UIScaleToParent::FitToParent);
    FitToParent();
}

void UIScaleToParent::WhenDisabled() {
    if (const Ref<RectTransform> own = GetRectTransform()) own->SizeChanged.Remove(this, &UIScaleToParent::FitToParent);
}

void UnderlineResizer::Describe(Fields<UnderlineResizer>& fields) {
    fields.Optional("text", &UnderlineResizer::_text);
    fields.Optional("underlineRenderer", &UnderlineResizer::_underlineRenderer);
}

float UnderlineResizer::CalculateWidth() const {
    if (!_text) return 0;
    const std::shared_ptr<Font> font = _text->GetFont();
    if (!font) return 0;
    const bool isBold = _text->GetFontStyle() == FontStyle::Bold || _text->GetFontStyle() == FontStyle::BoldAndItalic;
    float width = 0;
    for (const char32_t character : Strings::DecodeUtf8(_text->GetValue())) {
        const Font::Choice choice = font->Choose(character, isBold);
        // A character that no face can draw adds no width.
        if (!choice.Face || !choice.Face->Has(character)) continue;
        for (const FontFace::ShapedGlyph& glyph : choice.Face->Shape(std::u32string(1, character)))
            width += glyph.Advance * static_cast<float>(_text->GetFontSize());
    }
    return width;
}

float UnderlineResizer::GetWidth() const {
    const float room = _text ? _text->GetRectTransform()->GetRect().GetSize().x : 0;
    // Adds 15 percent to the text's width but never exceeds the text's own rectangle: a width of
    // 200 gives 230, or 220 if that is all the room. Without a text the result is 0.
    return std::min(room, 1.15f * CalculateWidth());
}

void UnderlineResizer::Resize() {
    if (!_underlineRenderer) return;
    const float width = GetWidth();
    // A line needs two points before they can be set; a higher count is left alone.
    if (_underlineRenderer->GetPositionCount() < 2) _underlineRenderer->SetPositionCount(2);
    // The ends lie evenly around the centre: a width of 220 runs from -110 to 110.
    _underlineRenderer->SetPosition(0, {-width / 2, 5, -1});
    _underlineRenderer->SetPosition(1, {width / 2, 5, -1});
}

void UnderlineResizer::WhenEnabled() {
    if (const Ref<RectTransform> own = GetComponent<RectTransform>())
        own->SizeChanged.AddOnce(this, &UnderlineResizer::Resize);
    Resize();
}

void UnderlineResizer::WhenDisabled() {
    if (const Ref<RectTransform> own = GetComponent<RectTransform>())
        own->SizeChanged.Remove(this, &UnderlineResizer::Resize);
}

}

namespace Kelto::LegalRequirements::Popup {

REGISTER_TYPE(AdjustTextBasedOnLocale, Component);

void TextOverrideData::Describe(Fields<TextOverrideData>& fields) {
    // A field left out keeps its default, and the matching entry still applies all three sizes.
    fields.Optional("fontSize", &TextOverrideData::FontSize);
    fields.Optional("minTextSize", &TextOverrideData::MinTextSize);
    fields.Optional("maxTextSize", &TextOverrideData::MaxTextSize);
    fields.Optional("orientation", &TextOverrideData::Orientation);
    fields.Optional("localeId", &TextOverrideData::LocaleId);
}

void AdjustTextBasedOnLocale::Describe(Fields<AdjustTextBasedOnLocale>& fields) {
    fields.Optional("textToAdjust", &AdjustTextBasedOnLocale::_textToAdjust);
    fields.Optional("overrideData", &AdjustTextBasedOnLocale::_overrideData);
}

bool AdjustTextBasedOnLocale::DeviceOrientationMatches(TextOrientationOptions orientation) {
    const Vector2Int size = Screen::GetNativeSize();
    const bool isPortrait = size.x < size.y;
    // Any option other than Portrait counts as landscape, and so does a square screen.
    return isPortrait == (orientation == TextOrientationOptions::Portrait);
}

void AdjustTextBasedOnLocale::WhenCreated() {
    Component::WhenCreated();
    const auto service = CoreServices::Get<Localization::ILocalizationService>();
    // The locale is tested here because the loop below reads its id for every entry.
    if (!service || !service->GetLocale() || !_textToAdjust) return;
    for (const TextOverrideData& entry : _overrideData) {
        if (entry.LocaleId != service->GetLocale()->GetID() || !DeviceOrientationMatches(entry.Orientation)) continue;
        _textToAdjust->SetFontSize(entry.FontSize);
        _textToAdjust->SetMinSize(entry.MinTextSize);
        _textToAdjust->SetMaxSize(entry.MaxTextSize);
        // The first match wins, so when two entries share a locale and an orientation, their order
        // in the list decides. With no match the text keeps its sizes.
        return;
    }
}

}
