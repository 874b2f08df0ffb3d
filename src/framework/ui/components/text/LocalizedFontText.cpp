/*
 * Fits the font, texture, size, position and scale of a text to the current locale. Initialize
 * records the original values once, UpdateFont derives the localized ones from them, and
 * ForceRefresh runs again on each LocaleUpdated. Because sizes and positions are computed from the
 * originals and not from the present state, repeated updates do not add up.
 */
#include "framework/ui/components/text/LocalizedFontText.h"

#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/ui/components/text/BoundedText.h"
#include "framework/ui/components/text/LocalizedText.h"

namespace Kelto::UI::Components {

namespace {

/// Refits even when the text is the same.
void UpdateBoundedText(BoundedText& boundedText, const std::string& text) {
    boundedText.UpdateText("");
    boundedText.UpdateText(text);
}

}

REGISTER_TYPE(LocalizedFontText, Component);

void LocalizedFontText::Describe(Fields<LocalizedFontText>& fields) {
    fields.Optional("defaultObjectScale", &LocalizedFontText::DefaultObjectScale);
}

void LocalizedFontText::WhenCreated() {
    Initialize();
    if (const auto localization = CoreServices::Get<ILocalizationService>())
        localization->LocaleUpdated.Add(this, [this](const Locale&) { ForceRefresh(); });
}

void LocalizedFontText::Initialize() {
    // A second run could record localized values as the originals.
    if (std::exchange(_isInitialized, true)) return;
    _originalPosition = GetObject().GetLocalPosition();
    _textMesh = GetComponent<TextMesh>();
    _boundedText = GetComponent<BoundedText>();
    if (_textMesh) {
        _initialFont = _textMesh->GetFont();
        _initialCharacterSize = _textMesh->GetCharacterSize();
    }
    if (_boundedText) _initialCharacterSizeMin = _boundedText->CharacterSizeMin;
    UpdateFont();
}

// Looks up by the original font, since the mesh may already show a localized one. An entry without
// a font counts as none, so callers can use GetFont() of a non-null result unchecked.
const LocalizedFont* LocalizedFontText::FindLocalizedFont() const {
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (!localization || !localization->GetLocale()) return nullptr;
    const LocalizedFont* found = localization->GetFont(*localization->GetLocale(), _initialFont);
    return found && found->GetFont() ? found : nullptr;
}

// Needs a _textMesh, which the callers check.
void LocalizedFontText::ApplySizes(float characterSize, float characterSizeMin) {
    _textMesh->SetCharacterSize(characterSize);
    if (!_boundedText) return;
    // The fitted text starts every new text from its default size, which must be the scaled one too.
    _boundedText->CharacterSizeMin = characterSizeMin;
    _boundedText->SetDefaultCharacterSize(characterSize);
    UpdateBoundedText(*_boundedText, _boundedText->GetCurrentText());
}

void LocalizedFontText::UpdateFont() {
    if (!_textMesh) _textMesh = GetComponent<TextMesh>();
    if (!_textMesh) return;
    if (!CoreServices::Get<ILocalizationService>()) return;

    SceneObject& object = GetObject();
    if (const LocalizedFont* localized = FindLocalizedFont()) {
        _textMesh->SetFont(localized->GetFont());
        if (const auto& material = _textMesh->GetMaterial())
            material->SetMainTexture(localized->GetFont()->GetTexture());
        // An original size of 2 with a scale of 1.5 gives 3, on the first update and on the tenth.
        ApplySizes(_initialCharacterSize * localized->GetScale(), _initialCharacterSizeMin * localized->GetScale());
        _isScaled = true;
        object.SetLocalScale(DefaultObjectScale);
        if (localized->GetFont() != _initialFont) object.SetLocalPosition(_originalPosition + localized->GetOffset());
        return;
    }
    // Sizes are put back just once after a localized font, so a size set from elsewhere since then
    // is left alone.
    if (std::exchange(_isScaled, false)) ApplySizes(_initialCharacterSize, _initialCharacterSizeMin);
    object.SetLocalPosition(_originalPosition);
    object.SetLocalScale(DefaultObjectScale);
}

void LocalizedFontText::SetCharacterSize(float size) {
    Initialize();
    if (!_textMesh) return;
    if (const LocalizedFont* localized = FindLocalizedFont()) {
        // The size is taken before scaling, and is the minimum too: 2 with a font scale of 1.5
        // sets both to 3, so a BoundedText beside it cannot shrink the text.
        _initialCharacterSize = size;
        _initialCharacterSizeMin = size;
        ApplySizes(localized->GetScale() * size, localized->GetScale() * size);
        GetObject().SetLocalScale(DefaultObjectScale);
    }
}

void LocalizedFontText::ForceRefresh() {
    Initialize();
    if (_textMesh && _initialFont) {
        // UpdateFont leaves the font and texture alone when it finds no localized font, so the
        // original ones go in first.
        _textMesh->SetFont(_initialFont);
        if (const auto& material = _textMesh->GetMaterial()) material->SetMainTexture(_initialFont->GetTexture());
        UpdateFont();
    }
    Refresh();
}

void LocalizedFontText::Refresh() {
    if (const Ref<LocalizedText> text = GetComponent<LocalizedText>()) text->RefreshText();
}

}
