/*
 * Passes finished text on to the TextMesh in TextDisplay, and does nothing while that is unset.
 */
#include "framework/ui/components/text/DataInfoTextView.h"

#include "engine/text/TextMesh.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(DataInfoTextView, Component);

void DataInfoTextView::Describe(Fields<DataInfoTextView>& fields) {
    fields.Optional("textDisplay", &DataInfoTextView::TextDisplay);
}

void DataInfoTextView::UpdateText(const std::string& text) {
    if (TextDisplay) TextDisplay->SetText(text);
}

}
