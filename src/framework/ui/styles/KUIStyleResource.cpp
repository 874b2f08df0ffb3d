#include "framework/ui/styles/KUIStyleResource.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIStyleResource, Asset);
REGISTER_TYPE(KUIStyle, Asset);

void GrayscaleColorBlock::Describe(Fields<GrayscaleColorBlock>& fields) {
    fields.Optional("baseColor", &GrayscaleColorBlock::BaseColor);
    fields.Optional("highlightColor", &GrayscaleColorBlock::HighlightColor);
    fields.Optional("outlineColor", &GrayscaleColorBlock::OutlineColor);
}

ColorBlock KUIStyleResource::ZeroColorBlock() {
    const Color clear(0, 0, 0, 0);
    ColorBlock block;
    block.NormalColor = block.HighlightedColor = block.PressedColor = block.SelectedColor = block.DisabledColor = clear;
    block.ColorMultiplier = 0;
    block.FadeDuration = 0;
    return block;
}

void KUIStyleResource::Describe(Fields<KUIStyleResource>& fields) {
    fields.Optional("primaryColor", &KUIStyleResource::PrimaryColor);
    fields.Optional("neutralColor", &KUIStyleResource::NeutralColor);
    fields.Optional("disabledColor", &KUIStyleResource::DisabledColor);
    fields.Optional("textColor", &KUIStyleResource::TextColor);
    fields.Optional("darkeningFactor", &KUIStyleResource::DarkeningFactor);
    fields.Optional("backgroundColor", &KUIStyleResource::BackgroundColor);
    fields.Optional("buttonColors", &KUIStyleResource::ButtonColors);
    fields.Optional("buttonTextColors", &KUIStyleResource::ButtonTextColors);
    fields.Optional("toggleButtonColors", &KUIStyleResource::ToggleButtonColors);
    fields.Optional("toggleButtonTextColors", &KUIStyleResource::ToggleButtonTextColors);
    fields.Optional("toggleSwitchColors", &KUIStyleResource::ToggleSwitchColors);
    fields.Optional("toggleSwitchActiveColor", &KUIStyleResource::ToggleSwitchActiveColor);
    fields.Optional("toggleSwitchInactiveColor", &KUIStyleResource::ToggleSwitchInactiveColor);
    fields.Optional("grayscaleColors", &KUIStyleResource::GrayscaleColors);
}

void KUIStyle::Describe(Fields<KUIStyle>& fields) { fields.Optional("styleResource", &KUIStyle::_styleResource); }

}
