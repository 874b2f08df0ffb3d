#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Font;
class TextMesh;
}

namespace Kelto::UI::Components {
class BoundedText;
}

namespace Kelto::Baking {

/// Gives a 3D text the font of the recipe's language, at the size that font needs.
class RecipeLocalizedFontText : public Component {
public:
    static void Describe(Fields<RecipeLocalizedFontText>& fields);

    Vector3 m_DefaultObjectScale{1};

    void SetCharacterSize(float characterSize);
    void Refresh();
    /// Looks the font up again, as for a new language.
    void ForceRefresh();

protected:
    void WhenCreated() override { Initialize(); }

private:
    void Initialize();
    /// The recipe language's font for the text's first font, and its scale; none when the language has none.
    std::optional<std::pair<std::shared_ptr<Font>, float>> FindRecipeFont() const;

    bool m_IsInitialized = false;
    std::shared_ptr<Font> m_InitialFont;
    Ref<TextMesh> m_TextMesh;
    Ref<BoundedText> m_BoundedText;
};

}
