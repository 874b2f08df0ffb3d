#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class BoxCollider;
class Material;
class Shader;
}

namespace Kelto::UI::Components {

/// Lays a text out word by word, downwards from its own position. A word's first character can be markup: "/" breaks
/// the line, "^" indents it, "@" makes the word bold, and "#2" stands for `TextObjects[2]`.
///
/// The word templates are texts that are anchored on their left.
class TextArea : public Component {
public:
    static constexpr int MultipleSpacesCount = 10;

    static void Describe(Fields<TextArea>& fields);

    std::string DefaultText;
    /// The scale of every word.
    float CharacterSize = 1;
    Color LetterColor = Color::Black();
    float LineHeight = 50;
    bool UseMultipleSpaces = false;
    Color TextColor = Color::Black();
    Vector3 BoldTextOffset{0};
    std::vector<Ref<SceneObject>> TextObjects;
    bool ShouldAlignCenter = false;
    float TextObjectOffsetY = 0;
    /// The names of shaders; empty for no clipping.
    std::string ClippingTextMeshShader;
    std::string ClippingImageShader;
    Ref<SceneObject> ClippingShaderTop;
    Ref<SceneObject> ClippingShaderBottom;
    Ref<SceneObject> NormalTextTemplate;
    Ref<SceneObject> BoldTextTemplate;
    /// Its width in the world is that of a line.
    Ref<BoxCollider> TextBounds;

    void SetText(const std::string& text);
    float GetFlowTextHeight() const { return LineHeight * static_cast<float>(LineCount + 1); }

protected:
    void WhenCreated() override;
    virtual std::string ParseAndReplaceText(const std::string& text) { return text; }
    virtual void LoadDefaultText() { Text = DefaultText; }
    virtual float GetLineBreakIndentation() { return 0; }
    virtual void Build();
    Ref<SceneObject> NewLine(int lineIndex);
    void AlignCenter();
    void SetClippingShaderOnTextChildren(SceneObject& textMeshObject);
    void SetClippingShaderOnChildren(SceneObject& object);

    std::string Text;
    std::vector<std::string> Words;
    std::vector<Ref<SceneObject>> TextMeshes;
    int LineCount = 0;
    float WordSpacing = 1;

private:
    /// Where the next word goes.
    struct Pen {
        Ref<SceneObject> Line;
        int LineIndex = 1;
        float X = 0;
        float Indentation = 0;
    };

    float GetLineWidth() const;
    void MeasureWordSpacing();
    void FitColliderToText();
    void RemoveLines();
    void StartLine(Pen& pen);
    Ref<SceneObject> FindTextObject(std::string_view word);
    Ref<SceneObject> CreateWord(Ref<SceneObject> wordTemplate, Ref<SceneObject> parent) const;
    void PlaceObject(Pen& pen, SceneObject& object);
    void PlaceWord(Pen& pen, std::string_view word);
    void Clip(Material& material, const std::shared_ptr<Shader>& shader) const;

    std::vector<Ref<SceneObject>> _lines;
    bool _hasReportedBadMarker = false;
};

}
