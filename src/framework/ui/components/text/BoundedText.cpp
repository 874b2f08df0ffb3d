/*
 * Fits a TextMesh into the box collider beside it. UpdateText, or AfterFrame when the mesh's text
 * was changed from elsewhere, puts the default character size back and calls Refresh, which
 * measures the box and lets Fit wrap and shrink. Fit never enlarges a text that has room to spare,
 * so without that reset a short text after a long one would stay small.
 */
#include "framework/ui/components/text/BoundedText.h"

#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/text/TextMesh.h"
#include "framework/ui/components/text/LocalizedTextUtility.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(BoundedText, Component);

void BoundedText::Describe(Fields<BoundedText>& fields) {
    fields.Optional("isMultiline", &BoundedText::IsMultiline);
    fields.Optional("characterSizeMin", &BoundedText::CharacterSizeMin);
    fields.Optional("multilineCharacterSizeStep", &BoundedText::MultilineCharacterSizeStep);
    fields.Optional("textColor", &BoundedText::TextColor);
    fields.Optional("ignoreTextColor", &BoundedText::IgnoreTextColor);
    fields.Optional("cancelRefreshIfTextSizeIsZero", &BoundedText::_cancelRefreshIfTextSizeIsZero);
}

void BoundedText::Initialize() {
    // Set before the rest, since Refresh does nothing until it is, and a listener that calls
    // UpdateText from there must not start over.
    if (std::exchange(_isInitialized, true)) return;
    _textMesh = GetComponent<TextMesh>();
    if (_textMesh) {
        _defaultCharacterSize = _textMesh->GetCharacterSize();
        _currentText = _textMesh->GetText();
        _textSizeCalculator.emplace(_textMesh);
    }
    Refresh();
    if (!IgnoreTextColor) SetTextColor(TextColor, true);
}

void BoundedText::UpdateText(const std::string& text) {
    Initialize();
    if (text == _currentText || !_textMesh) return;
    if (_textMesh->GetCharacterSize() != _defaultCharacterSize) _textMesh->SetCharacterSize(_defaultCharacterSize);
    _textMesh->SetText(text);
    Refresh();
}

void BoundedText::SetTextColor(Color color, bool useMaterialColor) {
    Initialize();
    TextColor = color;
    if (!_textMesh) return;
    if (!useMaterialColor)
        _textMesh->SetColor(color);
    else if (const auto& material = _textMesh->GetMaterial())
        material->SetColor(color);
}

void BoundedText::AfterFrame() {
    if (!_isInitialized || !_textMesh || _textMesh->GetText() == _currentText) return;
    _textMesh->SetCharacterSize(_defaultCharacterSize);
    Refresh();
}

void BoundedText::Refresh() {
    if (!_isInitialized || !_textMesh || !_textSizeCalculator) return;
    if (_cancelRefreshIfTextSizeIsZero && _textSizeCalculator->GetHeight() == 0 && _textSizeCalculator->GetWidth() == 0)
        return;

    if (const Ref<BoxCollider> box = GetComponent<BoxCollider>()) {
        Vector3 size = box->GetBounds().Size;
        // An inactive object's box is worked out from its scale; a negative scale gives a negative
        // size, hence the std::abs.
        if (!GetObject().IsActiveInHierarchy()) size = GetObject().GetWorldScale() * box->GetSize();
        Fit({std::abs(size.x), std::abs(size.y)});
    }
    // Read back with the breaks that Fit put in, so that AfterFrame does not take them for a new
    // text.
    _currentText = _textMesh->GetText();
    OnTextRefreshed();
}

void BoundedText::Fit(Vector2 box) {
    SceneObject& object = GetObject();
    const Vector3 angles = object.GetEulerAngles();
    // Unturned while it is measured; a return before the last line would leave it so.
    object.SetEulerAngles(Vector3(0));

    TextSizeCalculator& calculator = *_textSizeCalculator;
    const auto measure = [&calculator](const std::string& text) { return calculator.GetTextWidth(text); };
    const std::string unformatted = _textMesh->GetText();
    const std::string formatted = LocalizedTextUtility::FormatMultiline(unformatted, box.x, measure);
    if (!IsMultiline) {
        _textMesh->SetText(Strings::Replace(formatted, "\n", " "));
    } else {
        _textMesh->SetText(formatted);
        // With the default step and minimum, a size of 1.2 goes down to 0.7, 0.2 and 0.02, then
        // stops even if the text is still too tall. Each step wraps the unbroken text anew, as
        // smaller letters let more fit on a line.
        while (box.y < calculator.GetHeight() && _textMesh->GetCharacterSize() > CharacterSizeMin) {
            const float size = std::max(_textMesh->GetCharacterSize() - MultilineCharacterSizeStep, CharacterSizeMin);
            // A step of nothing would never end.
            if (size >= _textMesh->GetCharacterSize()) break;
            _textMesh->SetText(unformatted);
            _textMesh->SetCharacterSize(size);
            calculator.Reset();
            _textMesh->SetText(LocalizedTextUtility::FormatMultiline(unformatted, box.x, measure));
        }
    }

    const float width = calculator.GetWidth();
    // A text 4 wide in a box of 3 gets 0.75 of its size, but not below CharacterSizeMin; a width
    // of zero is not divided by.
    const float ratio = width > 0 ? box.x / width : 1;
    if (ratio < 1) _textMesh->SetCharacterSize(std::max(ratio * _textMesh->GetCharacterSize(), CharacterSizeMin));
    object.SetEulerAngles(angles);
}

}
