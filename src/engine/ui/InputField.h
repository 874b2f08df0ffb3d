#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Engine {

class Text;

/// `INTEGER_NUMBER` takes digits and one leading minus sign.
enum class eContentType { STANDARD, INTEGER_NUMBER };
ENUM_NAMES(eContentType, STANDARD, INTEGER_NUMBER)

/// A line of text typed in: a tap starts editing, the confirm key or a tap elsewhere ends it.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Describe(Fields<InputField>& fields);

    Event<const std::string&> ValueChanged;
    /// When editing ends, with the final text.
    Event<const std::string&> EditEnded;

    const std::string& GetText() const { return m_Text; }
    /// Keeps only what the content type and the limit allow.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    eContentType GetContentType() const { return m_ContentType; }
    void SetContentType(eContentType type);
    /// Characters at most; 0 for any number.
    int GetCharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    /// Whether the text is a whole number, and which.
    std::optional<int> GetInteger() const;

    bool IsFocused() const { return m_IsFocused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;
    void OnDeselect() override;

protected:
    void EachFrame() override;
    void WhenDisabled() override;

private:
    std::string Filter(std::string_view text) const;
    void Set(std::string text, bool notifies);
    void Show();

    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    std::string m_Text;
    eContentType m_ContentType = eContentType::STANDARD;
    int m_CharacterLimit = 0;
    bool m_IsFocused = false;
    int m_FocusFrame = -1;
};

}
