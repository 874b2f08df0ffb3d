#pragma once

#include "engine/scene/Component.h"
#include "framework/ui/components/text/TextSizeCalculator.h"

namespace Engine {
class BoxCollider;
}

namespace Kelto::UI::Components {

/// Wraps and shrinks the `TextMesh` of its object until it fits the object's box collider.
class BoundedText : public Component {
public:
    static void Describe(Fields<BoundedText>& fields);

    Event<> OnTextRefreshed;

    bool IsMultiline = false;
    float CharacterSizeMin = 0.02f;
    float MultilineCharacterSizeStep = 0.5f;
    /// Goes on the material, where it multiplies the text's own colour.
    Color TextColor = Color::Black();
    bool IgnoreTextColor = false;

    /// As last fitted, with its line breaks.
    const std::string& GetCurrentText() const { return _currentText; }
    void SetCurrentText(std::string text) { _currentText = std::move(text); }
    /// The size that every new text starts from.
    float GetDefaultCharacterSize() const { return _defaultCharacterSize; }
    void SetDefaultCharacterSize(float size) { _defaultCharacterSize = size; }

    void Initialize();
    virtual void UpdateText(const std::string& text);
    void SetTextColor(Color color, bool useMaterialColor = true);
    void ForceRefresh() { Refresh(); }

protected:
    void WhenStarted() override { Initialize(); }
    void AfterFrame() override;
    void WhenDestroyed() override { _textSizeCalculator.reset(); }
    virtual std::string ParseAndReplaceText(const std::string& text) { return text; }
    void Refresh();

    Ref<TextMesh> _textMesh;

private:
    void Fit(Vector2 box);

    bool _cancelRefreshIfTextSizeIsZero = false;
    std::optional<TextSizeCalculator> _textSizeCalculator;
    bool _isInitialized = false;
    std::string _currentText;
    float _defaultCharacterSize = 0;
};

}
