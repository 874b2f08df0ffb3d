/*
 * Passes a style's colours on to single widgets: each component takes the style through `SetStyle`
 * and gives its target the colours at once. None of them keeps the style, so a later change to it
 * shows only after `SetStyle` is called again. A null style or an unset target is passed over
 * without a message.
 */
#include "framework/ui/styles/Stylers.h"

#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"

namespace Kelto::UI {

REGISTER_TYPE(ButtonStyler, Component);
REGISTER_TYPE(GraphicColorStyler, Component);
REGISTER_TYPE(TextFieldStyler, Component);

void ButtonStyler::Describe(Fields<ButtonStyler>& fields) {
    fields.Optional("button", &ButtonStyler::_button);
    fields.Optional("isBackgroundStyled", &ButtonStyler::_isBackgroundStyled);
    fields.Optional("isForegroundStyled", &ButtonStyler::_isForegroundStyled);
}

void ButtonStyler::WhenCreated() {
    // A button named in the data wins over the one found on the object.
    if (!_button) _button = GetComponent<KUIButton>();
}

void ButtonStyler::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    // The background flag gates the label too: without it neither block is handed over, whatever
    // `_isForegroundStyled` says.
    if (!_button || !style || !HasFlag(_button->GetActiveStyleMask(), KUIStyleMask::Background)) return;
    // The background goes first because `SetForegroundColors` repaints both parts at once and
    // should find the new background colours in place.
    if (_isBackgroundStyled) _button->SetBackgroundColors(style->ButtonColors);
    if (_isForegroundStyled) _button->SetForegroundColors(style->ButtonTextColors);
}

void GraphicColorStyler::Describe(Fields<GraphicColorStyler>& fields) {
    fields.Optional("target", &GraphicColorStyler::_target);
    fields.Optional("colorType", &GraphicColorStyler::_colorType);
}

namespace {

Color Inverted(Color color) { return {1 - color.r, 1 - color.g, 1 - color.b, color.a}; }

}

Color GraphicColorStyler::GetColor(const KUIStyleResource& style, ColorType type) {
    switch (type) {
    case ColorType::Neutral: return style.NeutralColor;
    case ColorType::NeutralInverted: return Inverted(style.NeutralColor);
    case ColorType::Primary: return style.PrimaryColor;
    case ColorType::PrimaryInverted: return Inverted(style.PrimaryColor);
    case ColorType::TextInverted: return Inverted(style.TextColor);
    // Values that break out here, and a value outside the enum, end in the plain text colour.
    case ColorType::Default:
    case ColorType::Text: break;
    }
    return style.TextColor;
}

void GraphicColorStyler::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    if (style && _target) _target->SetColor(GetColor(*style, _colorType));
}

void TextFieldStyler::Describe(Fields<TextFieldStyler>& fields) {
    fields.Optional("background", &TextFieldStyler::_background);
    fields.Optional("text", &TextFieldStyler::_text);
}

void TextFieldStyler::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    if (!style) return;
    if (_background) _background->SetColor(style->NeutralColor);
    if (_text) _text->SetColor(style->TextColor);
}

}
