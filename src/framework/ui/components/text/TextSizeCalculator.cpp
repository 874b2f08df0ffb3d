/*
 * Measures text by showing single characters on a real text mesh, reading its bounds and adding up
 * the widths. Each measuring pass replaces the mesh's text and puts it back at the end. The widths
 * are cached per character, and GetTextWidth clears the cache first, so a changed font or size
 * leaves no old widths behind.
 */
#include "framework/ui/components/text/TextSizeCalculator.h"

#include "engine/core/Strings.h"
#include "engine/text/TextMesh.h"

namespace Kelto::UI::Components {

TextSizeCalculator::TextSizeCalculator(Ref<TextMesh> textMesh) : _textMesh(textMesh) { GetSpace(); }

float TextSizeCalculator::GetHeight() const { return _textMesh ? _textMesh->GetBounds().Size.y : 0; }

float TextSizeCalculator::GetWidth() { return _textMesh ? GetTextWidth(_textMesh->GetText()) : 0; }

void TextSizeCalculator::Reset() {
    _characterDict.clear();
    GetSpace();
}

void TextSizeCalculator::GetSpace() {
    if (!_textMesh) return;
    const std::string shown = _textMesh->GetText();
    const float a = Measure("a");
    const float spaced = Measure("a a");
    // A space is measured between two letters: with "a" at 5 and "a a" at 12, it is 2 wide.
    _characterDict[U' '] = spaced - 2 * a;
    _characterDict[U'a'] = a;
    _textMesh->SetText(shown);
}

float TextSizeCalculator::GetTextWidth(std::string_view text) {
    // Decoded first: the text may be the mesh's own, which measuring replaces.
    const std::u32string characters = Strings::DecodeUtf8(text);
    Reset();
    if (!_textMesh) return 0;
    const std::string shown = _textMesh->GetText();
    const bool isRichText = _textMesh->IsRichText();
    float widest = 0;
    float width = 0;
    for (const char32_t character : characters) {
        if (character == U'\n') {
            widest = std::max(widest, width);
            width = 0;
            continue;
        }
        if (isRichText && character == U'<') _ignore = true;
        // Read between the two updates, so that both brackets of a tag are skipped as well:
        // "<b>Hi</b>" counts only "H" and "i".
        const bool isIgnored = _ignore;
        if (isRichText && character == U'>') _ignore = false;
        if (isIgnored) continue;

        auto found = _characterDict.find(character);
        if (found == _characterDict.end()) {
            std::string single;
            Strings::AppendUtf8(single, character);
            found = _characterDict.emplace(character, Measure(single)).first;
        }
        width += found->second;
    }
    _textMesh->SetText(shown);
    // The last line has no break after it, so it is compared here.
    return std::max(widest, width);
}

Vector3 TextSizeCalculator::MeasureShown() const { return _textMesh->GetBounds().Size; }

// Leaves the measured string on the mesh; callers check that the mesh exists and restore its text
// afterwards.
float TextSizeCalculator::Measure(std::string text) const {
    _textMesh->SetText(std::move(text));
    Vector3 size = MeasureShown();
    SceneObject& object = _textMesh->GetObject();
    // A size of zero is only doubted when the object is inactive.
    if (object.IsActiveInHierarchy() || size.x != 0 || size.y != 0) return size.x;

    if (!object.IsActiveSelf())
        Log::Warning("The renderer: {} is deactivated so bounds were unable to be calculated for text width "
                     "calculations.",
                     object.GetName());
    // Out from under a switched-off parent, the text may be laid out.
    const Ref<SceneObject> parent = object.GetParent();
    // Keeping the world pose keeps the world scale, so the width matches the one under the parent.
    object.SetParent(nullptr, eKeep::WORLD_POSE);
    size = MeasureShown();
    object.SetParent(parent, eKeep::WORLD_POSE);
    return size.x;
}

}
