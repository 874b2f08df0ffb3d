#pragma once

#include "framework/ui/components/text/BoundedText.h"

namespace Kelto::UI::Components {

/// A fitted text that shows the translation of a key, or else its default text.
class LocalizedText : public BoundedText {
public:
    static void Describe(Fields<LocalizedText>& fields);

    std::string DefaultText;
    std::string LocalizedKey;

    virtual void SetKey(const std::string& key);
    virtual void RefreshText();

protected:
    void WhenStarted() override;
};

}
