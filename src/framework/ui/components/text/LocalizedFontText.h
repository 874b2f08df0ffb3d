/*
 * Declares a component that remembers a starting font, position and character sizes next to
 * references to a text mesh and a bounded text, so that a font change has values to start from.
 * Setup, resizing and refreshing are separate public calls, with a flag that records whether setup
 * is done.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Font;
class TextMesh;
}

namespace Kelto::Localization {
class LocalizedFont;
}

namespace Kelto::UI::Components {

class BoundedText;

/// Gives the text of its object the font of the current language, and refreshes it when the language changes.
class LocalizedFontText : public Component {
public:
    static void Describe(Fields<LocalizedFontText>& fields);

    Vector3 DefaultObjectScale{1};

    void Initialize();
    void SetCharacterSize(float size);
    void ForceRefresh();
    void Refresh();
    void UpdateFont();

protected:
    void WhenCreated() override;

private:
    const LocalizedFont* FindLocalizedFont() const;
    void ApplySizes(float characterSize, float characterSizeMin);

    bool _isInitialized = false;
    Vector3 _originalPosition{0};
    std::shared_ptr<Font> _initialFont;
    float _initialCharacterSize = 0;
    float _initialCharacterSizeMin = 0;
    bool _isScaled = false;
    Ref<TextMesh> _textMesh;
    Ref<BoundedText> _boundedText;
};

}
