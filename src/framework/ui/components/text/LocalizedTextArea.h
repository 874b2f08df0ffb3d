#pragma once

#include "framework/ui/components/text/TextArea.h"

namespace Kelto::UI::Components {

/// A text area that starts with the translation of a key.
class LocalizedTextArea : public TextArea {
public:
    static void Describe(Fields<LocalizedTextArea>& fields);

    std::string LocalizedKey;

protected:
    void LoadDefaultText() override;
};

}
