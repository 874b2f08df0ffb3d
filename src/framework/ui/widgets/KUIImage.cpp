/*
 * Colours a backdrop's picture from a style, and switches the picture on and off along with the
 * component.
 */
#include "framework/ui/widgets/KUIImage.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIImage, Image);
REGISTER_TYPE(KUIBackground, Component);

void KUIImage::Describe(Fields<KUIImage>&) {}

void KUIBackground::Describe(Fields<KUIBackground>& fields) { fields.Optional("style", &KUIBackground::_style); }

void KUIBackground::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    if (!style) return;
    // Kept even while there is no picture yet: `WhenCreated` applies the stored style once it has
    // looked for one.
    _style = style;
    LoadColorFromStyle(style);
}

void KUIBackground::LoadColorFromStyle(const std::shared_ptr<KUIStyleResource>& style) {
    if (_image && style) _image->SetColor(style->BackgroundColor);
}

void KUIBackground::SetImageEnabled(bool isEnabled) {
    if (_image) _image->SetEnabled(isEnabled);
}

void KUIBackground::WhenCreated() {
    _image = GetComponent<KUIImage>();
    LoadColorFromStyle(_style);
}

void KUIBackground::WhenEnabled() { SetImageEnabled(true); }

void KUIBackground::WhenDisabled() { SetImageEnabled(false); }

}
