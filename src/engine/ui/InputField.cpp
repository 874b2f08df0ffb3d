/*
 * Edits a line of text from typed input and shows it, with a blinking caret, through a separate
 * text component. Clicks and submits start editing, while a second submit, a deselect or disabling
 * ends it. Text changes from the setters and from typing go through Set, which filters, stores,
 * redraws and then notifies. EachFrame does its work just while the field has focus.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflection/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <charconv>

namespace Engine {

namespace {

// Seconds that the caret stays shown, and then hidden.
constexpr float BLINK = 0.5f;

}

REGISTER_TYPE(InputField, Selectable);

void InputField::Describe(Fields<InputField>& fields) {
    fields.Optional("textComponent", &InputField::m_TextComponent);
    fields.Optional("placeholder", &InputField::m_Placeholder);
    fields.Optional("text", &InputField::m_Text);
    fields.Optional("contentType", &InputField::m_ContentType);
    fields.Optional("characterLimit", &InputField::m_CharacterLimit);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

// Filters the present text again under the new rule: "a1b2" becomes "12" when switched to
// INTEGER_NUMBER, and listeners hear of it.
void InputField::SetContentType(eContentType type) {
    m_ContentType = type;
    Set(m_Text, true);
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = std::max(0, limit);
    Set(m_Text, true);
}

// The number must take up the whole text and fit an int. Empty text, a lone "-" and "99999999999"
// all give nothing.
std::optional<int> InputField::GetInteger() const {
    int value = 0;
    const char* end = m_Text.data() + m_Text.size();
    const auto [stop, error] = std::from_chars(m_Text.data(), end, value);
    if (m_Text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_IsFocused = true;
    m_FocusFrame = Time::Frame();
    Select();
    Show();
}

void InputField::DeactivateInputField() {
    // Several paths lead here for one edit, and this test keeps EditEnded from being raised twice.
    // The flag is cleared before the event, so a handler that calls back in returns at once.
    if (!m_IsFocused) return;
    m_IsFocused = false;
    Show();
    EditEnded(m_Text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit() {
    if (m_IsFocused)
        DeactivateInputField();
    else
        ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::EachFrame() {
    if (!m_IsFocused) return;
    std::string text = m_Text;
    // Removes a whole code point, as cutting one byte could split a UTF-8 sequence.
    if (Input::WasKeyPressed(eKey::BACKSPACE) && !text.empty()) {
        std::u32string characters = Strings::DecodeUtf8(text);
        characters.pop_back();
        text = Strings::EncodeUtf8(characters);
    }
    text += Input::GetTypedText();
    if (text != m_Text) {
        Set(std::move(text), true);
        m_FocusFrame = Time::Frame();
    } else if ((Time::Frame() - m_FocusFrame) % static_cast<int>(BLINK / Time::FRAME) == 0) {
        // Redraws when the blink phase turns, not on each frame.
        Show();
    }
}

void InputField::WhenDisabled() {
    Selectable::WhenDisabled();
    DeactivateInputField();
}

// The limit counts kept code points, so rejected ones use up none of it. Control characters, line
// breaks included, are dropped. For integers a minus passes just while nothing is kept: "5-3"
// becomes "53", and "a-5" becomes "-5".
std::string InputField::Filter(std::string_view text) const {
    std::u32string kept;
    for (const char32_t character : Strings::DecodeUtf8(text)) {
        if (m_CharacterLimit > 0 && std::ssize(kept) >= m_CharacterLimit) break;
        if (character < U' ' || character == 0x7F) continue;
        if (m_ContentType == eContentType::INTEGER_NUMBER && !(character >= U'0' && character <= U'9') &&
            !(character == U'-' && kept.empty()))
            continue;
        kept += character;
    }
    return Strings::EncodeUtf8(kept);
}

void InputField::Set(std::string text, bool notifies) {
    std::string kept = Filter(text);
    const bool changes = kept != m_Text;
    // Stored and shown before the event, so handlers that read the field find the new text.
    m_Text = std::move(kept);
    Show();
    if (changes && notifies) ValueChanged(m_Text);
}

void InputField::Show() {
    if (m_Placeholder) m_Placeholder->SetEnabled(m_Text.empty() && !m_IsFocused);
    if (!m_TextComponent) return;
    // Typed markup must appear as it was typed.
    m_TextComponent->SetRichText(false);
    // The caret blinks at the end while editing.
    const bool showsCaret =
        m_IsFocused && ((Time::Frame() - m_FocusFrame) / static_cast<int>(BLINK / Time::FRAME)) % 2 == 0;
    // The caret is added to the displayed string alone and never enters m_Text.
    m_TextComponent->SetText(showsCaret ? m_Text + "|" : m_Text);
}

}
