/*
 * Sends an int, a string or a float through the FormatData overload for its type and hands the
 * result to UpdateText.
 */
#pragma once

#include "engine/core/Strings.h"
#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class TextMesh;
}

namespace Kelto::UI::Components {

/// Writes values into a text; subclasses choose their form.
class DataInfoTextView : public Component {
public:
    static void Describe(Fields<DataInfoTextView>& fields);

    Ref<TextMesh> TextDisplay;

    virtual void UpdateView(int value) { UpdateText(FormatData(value)); }
    virtual void UpdateView(const std::string& value) { UpdateText(FormatData(value)); }
    virtual void UpdateView(float value) { UpdateText(FormatData(value)); }
    void UpdateText(const std::string& text);

protected:
    // A subclass that overrides one overload hides the others from calls inside it, unless it
    // brings them in with a using declaration.
    virtual std::string FormatData(int value) { return Strings::ToText(value); }
    virtual std::string FormatData(const std::string& value) { return value; }
    virtual std::string FormatData(float value) { return Strings::ToText(value); }
};

}
