#pragma once

#include "framework/ui/styles/KUIStyleResource.h"

namespace Engine {
class Graphic;
}

namespace Kelto::UI {

class KUIButton;
class KUIImage;
class KUIText;

/// Gives a button the style's button colours, where the button's mask lets the style colour its background.
class ButtonStyler : public Component, public IKUIStylable {
public:
    static void Describe(Fields<ButtonStyler>& fields);

    void SetStyle(const std::shared_ptr<KUIStyleResource>& style) override;

protected:
    void WhenCreated() override;

private:
    Ref<KUIButton> _button;
    bool _isBackgroundStyled = true;
    bool _isForegroundStyled = true;
};

/// Paints one graphic in one of the style's base colours.
class GraphicColorStyler : public Component, public IKUIStylable {
public:
    enum class ColorType { Default, Neutral, NeutralInverted, Primary, PrimaryInverted, Text, TextInverted };

    static void Describe(Fields<GraphicColorStyler>& fields);

    void SetStyle(const std::shared_ptr<KUIStyleResource>& style) override;
    static Color GetColor(const KUIStyleResource& style, ColorType type);

private:
    Ref<Graphic> _target;
    ColorType _colorType = ColorType::Default;
};

ENUM_NAMES(GraphicColorStyler::ColorType, Default, Neutral, NeutralInverted, Primary, PrimaryInverted, Text,
           TextInverted)

/// A field of text: its box in the neutral colour, its words in the text colour.
class TextFieldStyler : public Component, public IKUIStylable {
public:
    static void Describe(Fields<TextFieldStyler>& fields);

    void SetStyle(const std::shared_ptr<KUIStyleResource>& style) override;

private:
    Ref<KUIImage> _background;
    Ref<KUIText> _text;
};

}
