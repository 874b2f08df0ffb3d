/*
 * Shows a key's translation through the base class's UpdateText, looking it up at start and again
 * whenever the key is set.
 */
#include "framework/ui/components/text/LocalizedText.h"

#include "framework/ui/components/text/LocalizedTextUtility.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(LocalizedText, BoundedText);

void LocalizedText::Describe(Fields<LocalizedText>& fields) {
    fields.Optional("defaultText", &LocalizedText::DefaultText);
    fields.Optional("localizedKey", &LocalizedText::LocalizedKey);
}

void LocalizedText::WhenStarted() {
    Initialize();
    RefreshText();
}

void LocalizedText::SetKey(const std::string& key) {
    LocalizedKey = key;
    RefreshText();
}

void LocalizedText::RefreshText() {
    // The key doubles as the fallback, so a failed lookup returns the key itself and the next line
    // can swap in DefaultText.
    const std::string text = LocalizedTextUtility::GetLocalizedText(LocalizedKey, LocalizedKey);
    UpdateText(text.empty() || text == LocalizedKey ? DefaultText : text);
}

}
