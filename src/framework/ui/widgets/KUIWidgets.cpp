/*
 * Registers the library's widgets by type and implements the few that add behaviour to the
 * toolkit's parts. Stylable widgets take what they need from a style and keep their present look
 * when it has nothing for them. The slider passes the toolkit's value event on through its own
 * while it is enabled. The fader drives the alpha of a list of graphics with one tween, and turns
 * their raycasts on or off when a fade completes.
 */
#include "framework/ui/widgets/KUIWidgets.h"

#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"

namespace Kelto::UI {

REGISTER_TYPE(KUISliderHandle, KUIImage);
REGISTER_TYPE(KUIMask, Mask);
REGISTER_TYPE(KUIRectMask2D, RectMask);
REGISTER_TYPE(KUIScrollRect, ScrollRect);
REGISTER_TYPE(KUILayoutElement, LayoutElement);
REGISTER_TYPE(KUIDropdown, Dropdown);
REGISTER_TYPE(KUIGrayscaleImage, KUIImage);
REGISTER_TYPE(KUIExpandableSectionOverlay, Component);
REGISTER_TYPE(KUISlider, Slider);
REGISTER_TYPE(GraphicFader, Component);
REGISTER_TYPE(KeltoGamesImage, Component);

void KUISliderHandle::Describe(Fields<KUISliderHandle>&) {}
void KUIMask::Describe(Fields<KUIMask>&) {}
void KUIRectMask2D::Describe(Fields<KUIRectMask2D>&) {}
void KUIScrollRect::Describe(Fields<KUIScrollRect>&) {}
void KUILayoutElement::Describe(Fields<KUILayoutElement>&) {}
void KUIDropdown::Describe(Fields<KUIDropdown>&) {}
void KUIGrayscaleImage::Describe(Fields<KUIGrayscaleImage>&) {}

std::string KUIDropdown::CurrentSelection() const {
    const int value = GetValue();
    // The range check covers both a negative value and an index past the end of a list that has
    // since become shorter.
    return value >= 0 && value < std::ssize(GetOptions()) ? GetOptions()[value].Text : "";
}

void KUIGrayscaleImage::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    // A style without a grayscale material leaves the present material in place.
    if (style && style->GetGrayscaleMaterial()) SetMaterial(style->GetGrayscaleMaterial());
}

void KUIExpandableSectionOverlay::Describe(Fields<KUIExpandableSectionOverlay>& fields) {
    fields.Optional("images", &KUIExpandableSectionOverlay::_images);
    fields.Optional("style", &KUIExpandableSectionOverlay::_style);
    fields.Optional("color", &KUIExpandableSectionOverlay::_color);
}

void KUIExpandableSectionOverlay::SetColor(Color color) {
    // Stored apart from the images, so `GetColor` answers even when the list is empty.
    _color = color;
    for (const Ref<KUIImage>& image : _images)
        if (image) image->SetColor(color);
}

void KUIExpandableSectionOverlay::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    if (!style) return;
    _style = style;
    SetColor(style->BackgroundColor);
}

void KUISlider::Describe(Fields<KUISlider>& fields) {
    fields.Optional("background", &KUISlider::_background);
    fields.Optional("handle", &KUISlider::_handle);
    fields.Optional("fill", &KUISlider::_fill);
}

void KUISlider::WhenEnabled() {
    Slider::WhenEnabled();
    // Added at each enable and removed at each disable, so the pair must stay matched; `AddOnce`
    // keeps a repeated enable from reporting every value twice.
    ValueChanged.AddOnce(this, &KUISlider::OnValueChanged);
}

void KUISlider::WhenDisabled() {
    ValueChanged.Remove(this, &KUISlider::OnValueChanged);
    Slider::WhenDisabled();
}

void KUISlider::OnValueChanged(float value) { ValueUpdated(value); }

namespace {

void ShowSprite(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
    // A missing sprite leaves the old picture showing rather than blanking it.
    if (image && sprite) image->SetSprite(sprite);
}

}

void KUISlider::SetHandleImage(const std::shared_ptr<Sprite>& sprite) { ShowSprite(_handle, sprite); }

void KUISlider::SetBackgroundImage(const std::shared_ptr<Sprite>& sprite) { ShowSprite(_background, sprite); }

void KUISlider::SetFillImage(const std::shared_ptr<Sprite>& sprite) { ShowSprite(_fill, sprite); }

void GraphicFader::Describe(Fields<GraphicFader>& fields) {
    fields.Optional("targetGraphics", &GraphicFader::_targetGraphics);
    fields.Optional("easeInType", &GraphicFader::_easeInType);
    fields.Optional("easeOutType", &GraphicFader::_easeOutType);
    fields.Optional("isVisibleOnAwake", &GraphicFader::_isVisibleOnAwake);
    fields.Optional("toggleRaycastTarget", &GraphicFader::_toggleRaycastTarget);
    fields.Optional("easeInDuration", &GraphicFader::_easeInDuration);
    fields.Optional("easeOutDuration", &GraphicFader::_easeOutDuration);
    fields.Optional("maxAlpha", &GraphicFader::_maxAlpha);
    fields.Optional("minAlpha", &GraphicFader::_minAlpha);
}

void GraphicFader::WhenStarted() {
    // Graphics that start visible keep the alpha and raycast settings they already have;
    // `_maxAlpha` is not applied here.
    if (_isVisibleOnAwake) return;
    SetAlpha(_minAlpha);
    if (_toggleRaycastTarget) SetTargetGraphicRaycastsEnabled(false);
}

// The tween's callback holds a bare `this`, so it must not outlive the component.
void GraphicFader::WhenDestroyed() { Tween::StopAll(this); }

void GraphicFader::SetAlpha(float alpha) {
    for (const Ref<Graphic>& graphic : _targetGraphics)
        if (graphic) graphic->SetAlpha(alpha);
}

float GraphicFader::GetAlpha() const {
    if (_targetGraphics.empty() || !_targetGraphics.front()) return 0;
    return _targetGraphics.front()->GetAlpha();
}

void GraphicFader::SetTargetGraphicRaycastsEnabled(bool isEnabled) {
    for (const Ref<Graphic>& graphic : _targetGraphics)
        if (graphic) graphic->SetRaycastTarget(isEnabled);
}

void GraphicFader::CrossFadeAlpha(float alpha, float duration, eEase ease, Callback<> onComplete) {
    // A new fade starts from the alpha now showing, so replacing a running one causes no jump.
    // Fading out from 0.4 goes from 0.4 to 0, still over the full duration. The first graphic's
    // alpha stands for all, and the others join it at the first step.
    const float start = GetAlpha();
    Tween::StopAll(this);
    Tween::Value(this, start, alpha, duration, [this](float value) { SetAlpha(value); })
        .Ease(ease)
        .Then(std::move(onComplete));
}

void GraphicFader::EnableRaycasts() {
    if (_toggleRaycastTarget) SetTargetGraphicRaycastsEnabled(true);
}

void GraphicFader::DisableRaycasts() {
    if (_toggleRaycastTarget) SetTargetGraphicRaycastsEnabled(false);
}

void GraphicFader::FadeIn() {
    // Raycasts come on as the completion step, not at the start of the fade.
    CrossFadeAlpha(_maxAlpha, _easeInDuration, _easeInType, {this, &GraphicFader::EnableRaycasts});
}

void GraphicFader::FadeOut() {
    // Raycasts stay as they are during the fade and go off once it completes.
    CrossFadeAlpha(_minAlpha, _easeOutDuration, _easeOutType, {this, &GraphicFader::DisableRaycasts});
}

void KeltoGamesImage::Describe(Fields<KeltoGamesImage>& fields) {
    fields.Optional("image", &KeltoGamesImage::_image);
    fields.Optional("texture", &KeltoGamesImage::_texture);
}

void KeltoGamesImage::WhenCreated() {
    // The flag is a compile-time constant; while it is false the image keeps the texture it has.
    if (KUIBuildInfo::IsKeltoGames && _image) _image->SetTexture(_texture);
}

}
