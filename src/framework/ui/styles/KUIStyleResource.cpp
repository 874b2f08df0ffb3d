/*
 * Holds the colours of the interface as loadable data and builds one grayscale material from part
 * of them. The base colours feed two schemes, a general one and one for television, which
 * overwrite the per-state blocks, the text and background colours and the grayscale colours. Both
 * schemes end by rebuilding the material, because it is given the grayscale colours when it is
 * made. The primary, neutral and disabled colours are read but not written, so running a scheme
 * twice gives the same result.
 */
#include "framework/ui/styles/KUIStyleResource.h"

#include "engine/core/Color32.h"
#include "engine/render/Shader.h"
#include "framework/presentation/geometry/ColorExtensions.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIStyleResource, Asset);
REGISTER_TYPE(KUIStyle, Asset);

void GrayscaleColorBlock::Describe(Fields<GrayscaleColorBlock>& fields) {
    fields.Optional("baseColor", &GrayscaleColorBlock::BaseColor);
    fields.Optional("highlightColor", &GrayscaleColorBlock::HighlightColor);
    fields.Optional("outlineColor", &GrayscaleColorBlock::OutlineColor);
}

// Starting value of the two label blocks: transparent in each state, with multiplier and fade at
// zero. A scheme later fills four of the five states, so the selected colour, multiplier and fade
// keep these zeros unless loaded data set them.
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
    fields.Optional("grayscaleShader", &KUIStyleResource::GrayscaleShader);
}

// A null material or a missing property is skipped, so the same calls also serve a shader that has
// only some of the grayscale properties.
void KUIStyleResource::SetColor(const std::shared_ptr<Material>& material, std::string_view propertyName, Color color) {
    if (material && material->HasProperty(propertyName)) material->SetColor(propertyName, color);
}

// Drops the old material first, so an empty shader name or a failed lookup leaves none instead of
// one in outdated colours. A caller that kept the earlier shared pointer still holds the earlier
// material and has to fetch it again after a scheme has run.
void KUIStyleResource::WhenEnabled() {
    _grayscaleMaterial.reset();
    if (GrayscaleShader.empty()) return;
    const std::shared_ptr<Shader> shader = Shader::Find(GrayscaleShader);
    if (!shader) return;
    _grayscaleMaterial = std::make_shared<Material>(shader);
    _grayscaleMaterial->SetName("Grayscale");
    for (const char* keyword : {"USE_GRAYSCALE_COLORING", "USE_VERTEX_COLORS", "SCREEN_SPACE_UI"})
        _grayscaleMaterial->EnableKeyword(keyword);
    SetColor(_grayscaleMaterial, "_GrayscaleBaseColor", GrayscaleColors.BaseColor);
    SetColor(_grayscaleMaterial, "_GrayscaleHighlightColor", GrayscaleColors.HighlightColor);
    SetColor(_grayscaleMaterial, "_GrayscaleOutlineColor", GrayscaleColors.OutlineColor);
}

void KUIStyleResource::WhenDisabled() { _grayscaleMaterial.reset(); }

namespace {

// `t` is not clamped. White to black at 0.1 gives 1 + (0 - 1) * 0.1 = 0.9 in red, green and blue.
Color Lerp(Color from, Color to, float t) { return from + (to - from) * t; }

// Alpha is kept: (1, 0.2, 0, 0.5) becomes (0, 0.8, 1, 0.5).
Color Invert(Color color) { return {1 - color.r, 1 - color.g, 1 - color.b, color.a}; }

/// Sets the four state colours that a scheme decides, and keeps the selected colour, multiplier and fade.
void SetStates(ColorBlock& block, Color normal, Color highlighted, Color pressed, Color disabled) {
    block.NormalColor = normal;
    block.HighlightedColor = highlighted;
    block.PressedColor = pressed;
    block.DisabledColor = disabled;
}

// Leaves a colour that 8 bits a channel can hold exactly; 0.5 does not survive as it is, since
// 127.5 is no byte.
Color ToBytesAndBack(Color color) { return Color32::FromColor(color).ToColor(); }

}

void KUIStyleResource::GenerateColorSchemeFromPrimaryColor() {
    using ColorExtensions::Darken;
    using ColorExtensions::Lighten;
    const Color p = PrimaryColor, n = NeutralColor, d = DisabledColor, t = Invert(NeutralColor);
    const Color black(0, 0, 0, 1);
    const Color active = ToggleSwitchActiveColor, inactive = ToggleSwitchInactiveColor;
    SetStates(ButtonColors, n, n, Lerp(n, black, 0.1f), d);
    // The disabled label lies halfway to the disabled colour: with the default white neutral, `t`
    // is black, and grey 128 gives about 0.25.
    SetStates(ButtonTextColors, t, Lighten(p, 0.25f), p, Lerp(t, d, 0.5f));
    SetStates(ToggleButtonColors, n, n, Lerp(n, p, 0.5f), d);
    SetStates(ToggleButtonTextColors, p, Lighten(p, 0.25f), t, Lerp(p, d, 0.5f));
    // Highlighted and pressed share this one darkened colour, and the inactive colour takes the
    // disabled slot.
    const Color darkActive = Darken(Color32::FromColor(active), 0.5f).ToColor();
    SetStates(ToggleSwitchColors, active, darkActive, darkActive, inactive);
    TextColor = t;
    BackgroundColor = p;
    // Has to be set before `WhenEnabled`, which copies these three colours into the new material.
    GrayscaleColors = {p, Color::White(), ToBytesAndBack(Darken(p, DarkeningFactor))};
    // A change of the values remakes the material in the new colours.
    WhenEnabled();
}

void KUIStyleResource::InitializeAppleTvColors() {
    using ColorExtensions::Darken;
    const Color p = PrimaryColor, n = NeutralColor, d = DisabledColor, t = Invert(NeutralColor);
    // With a factor of 0.5 the highlight is darkened by 0.125 and the press by 0.5; a factor of 0
    // would make the two states look alike.
    const Color quarter = Darken(p, DarkeningFactor * 0.25f), full = Darken(p, DarkeningFactor);
    SetStates(ButtonColors, n, quarter, full, d);
    SetStates(ButtonTextColors, t, p, n, d);
    SetStates(ToggleButtonColors, n, quarter, full, d);
    SetStates(ToggleButtonTextColors, Color(0, 0, 0, 1), n, n, d);
    SetStates(ToggleSwitchColors, ToggleSwitchActiveColor, Darken(ToggleSwitchInactiveColor, 0.5f),
              Darken(ToggleSwitchActiveColor, 0.5f), ToggleSwitchInactiveColor);
    TextColor = t;
    BackgroundColor = p;
    GrayscaleColors = {p, Color::White(), ToBytesAndBack(full)};
    WhenEnabled();
}

void KUIStyle::Describe(Fields<KUIStyle>& fields) { fields.Optional("styleResource", &KUIStyle::_styleResource); }

}
