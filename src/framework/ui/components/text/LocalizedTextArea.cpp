/*
 * Fills the text area's starting Text from a localization key, with DefaultText for an empty
 * result.
 */
#include "framework/ui/components/text/LocalizedTextArea.h"

#include "framework/ui/components/text/LocalizedTextUtility.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(LocalizedTextArea, TextArea);

void LocalizedTextArea::Describe(Fields<LocalizedTextArea>& fields) {
    fields.Optional("localizedKey", &LocalizedTextArea::LocalizedKey);
}

// Runs from the base's WhenCreated, just before Build, so setting Text is enough and no layout is
// done here.
void LocalizedTextArea::LoadDefaultText() {
    Text = LocalizedTextUtility::GetLocalizedText(LocalizedKey, LocalizedKey);
    if (!Text.empty()) return;
    Text = DefaultText;
    Log::Info("LocalizedTextArea, LoadDefaultText: \"{}\", invalid key \"{}\", using default text string: \"{}\"",
              GetObject().GetName(), LocalizedKey, DefaultText);
}

}
