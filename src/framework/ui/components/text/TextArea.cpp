/*
 * Turns a string with simple markup into scene objects, one per word, placed on line objects from
 * the top down. On creation it measures the gap between words, loads the text, builds the layout
 * and fits the collider to it; SetText builds again. Build splits the text and moves a pen through
 * it, and PlaceWord and PlaceObject put each item at the pen and advance it. The lines and words
 * of the last build are kept so that the next one can remove them, while embedded objects are only
 * lent to a line.
 */
#include "framework/ui/components/text/TextArea.h"

#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/text/TextMesh.h"

namespace Kelto::UI::Components {

namespace {

/// The box around an object's renderers and its children's, in the world.
std::optional<Bounds> GetRenderedBounds(SceneObject& object) {
    // Left empty until a renderer is found, since a default box would pull the world's origin into
    // the result.
    std::optional<Bounds> bounds;
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        const Bounds each = renderer->GetBounds();
        if (bounds)
            bounds->Encapsulate(each);
        else
            bounds = each;
    }
    return bounds;
}

float GetRenderedWidth(SceneObject& object) {
    const std::optional<Bounds> bounds = GetRenderedBounds(object);
    return bounds ? bounds->Size.x : 0;
}

/// The pieces between spaces and line breaks, empty ones included.
std::vector<std::string> SplitWords(std::string_view text) {
    // A line break in the text only separates words; "/" is what starts a new line. Two spaces in
    // a row give an empty word, which still moves the pen on by the word spacing.
    std::vector<std::string> words(1);
    for (const char character : text) {
        if (character == ' ' || character == '\n')
            words.emplace_back();
        else
            words.back() += character;
    }
    return words;
}

}

REGISTER_TYPE(TextArea, Component);

void TextArea::Describe(Fields<TextArea>& fields) {
    fields.Optional("defaultText", &TextArea::DefaultText);
    fields.Optional("characterSize", &TextArea::CharacterSize);
    fields.Optional("letterColor", &TextArea::LetterColor);
    fields.Optional("lineHeight", &TextArea::LineHeight);
    fields.Optional("useMultipleSpaces", &TextArea::UseMultipleSpaces);
    fields.Optional("textColor", &TextArea::TextColor);
    fields.Optional("boldTextOffset", &TextArea::BoldTextOffset);
    fields.Optional("textObjects", &TextArea::TextObjects);
    fields.Optional("shouldAlignCenter", &TextArea::ShouldAlignCenter);
    fields.Optional("textObjectOffsetY", &TextArea::TextObjectOffsetY);
    fields.Optional("clippingTextMeshShader", &TextArea::ClippingTextMeshShader);
    fields.Optional("clippingImageShader", &TextArea::ClippingImageShader);
    fields.Optional("clippingShaderTop", &TextArea::ClippingShaderTop);
    fields.Optional("clippingShaderBottom", &TextArea::ClippingShaderBottom);
    // Words are copied from this template and wrap at the width of textBounds, so both are
    // required. Without a bold template, bold words use this one.
    fields.Required("normalTextTemplate", &TextArea::NormalTextTemplate);
    fields.Optional("boldTextTemplate", &TextArea::BoldTextTemplate);
    fields.Required("textBounds", &TextArea::TextBounds);
}

// The order matters: Build needs the word spacing and the text, and the collider needs the line
// count that Build leaves behind. The object's own mesh goes first because the words are drawn by
// child objects.
void TextArea::WhenCreated() {
    if (const auto text = GetComponent<TextMesh>()) text->DestroyComponentNow();
    if (const auto renderer = GetComponent<MeshRenderer>()) renderer->DestroyComponentNow();
    MeasureWordSpacing();
    LoadDefaultText();
    Build();
    FitColliderToText();
}

void TextArea::SetText(const std::string& text) {
    Text = text;
    Build();
}

// Without TextBounds the width is 0, and a word wraps as soon as the pen is past 0.
float TextArea::GetLineWidth() const { return TextBounds ? TextBounds->GetBounds().Size.x : 0; }

// The gap is measured between two letters: if "a" is 3 wide and "a a" is 8, the spacing is 8 - 2 *
// 3 = 2. Without a template or a text mesh in it, WordSpacing keeps its value.
void TextArea::MeasureWordSpacing() {
    if (!NormalTextTemplate) return;
    const Ref<SceneObject> probe = CreateWord(NormalTextTemplate, &GetObject());
    if (const auto text = probe->GetComponentInChildren<TextMesh>()) {
        text->SetText("a");
        const float single = text->GetBounds().Size.x;
        text->SetText("a a");
        WordSpacing = text->GetBounds().Size.x - 2 * single;
        text->SetText("");
    }
    probe->DestroyNow();
}

void TextArea::FitColliderToText() {
    const auto collider = GetComponent<BoxCollider>();
    if (!collider || !TextBounds) return;
    // Sized in the world, then brought back into the collider's own space.
    const float half = LineHeight * static_cast<float>(LineCount + 1) / 2;
    // Read before SetSize changes it, because the depth and the centre's x and z are taken from
    // the old box.
    const Bounds world = collider->GetBounds();
    const Vector3 scale = GetObject().GetWorldScale();
    // A scale of 0 on an axis leaves the value as it is instead of dividing by zero.
    const auto local = [](float value, float by) { return by != 0 ? value / by : value; };
    const Vector3 size{2 * (GetLineWidth() / 2), 2 * half, world.Size.z};
    collider->SetSize({local(size.x, scale.x), local(size.y, scale.y), local(size.z, scale.z)});
    const Vector3 centre = GetObject().InverseTransformPoint({world.Center.x, 0, world.Center.z});
    // With a line height of 50 and 3 lines, half is 100 and the centre is at -50 before scaling.
    // The box then runs from 50 to -150, one line height beyond the first line at 0 and the last
    // at -100.
    collider->SetCenter({centre.x, local(LineHeight - half, scale.y), centre.z});
}

void TextArea::RemoveLines() {
    // Embedded objects are the caller's, and outlive the lines that held them.
    for (const Ref<SceneObject>& object : TextObjects)
        if (object && object->GetParent() && std::ranges::count(_lines, object->GetParent()))
            object->SetParent(&GetObject(), eKeep::WORLD_POSE);
    // Comes after the embedded objects have been moved out, because destroying a line takes its
    // children with it.
    for (const Ref<SceneObject>& line : _lines)
        if (line) line->DestroyNow();
    _lines.clear();
    for (const Ref<SceneObject>& word : TextMeshes)
        if (word) word->DestroyNow();
    TextMeshes.clear();
}

Ref<SceneObject> TextArea::NewLine(int lineIndex) {
    const Ref<SceneObject> line = SceneObject::Create(fmt::format("Line{}", lineIndex), &GetObject());
    // Puts x = 0 of the line at the left edge of the area. Every line stays at height 0; its words
    // carry the vertical offset.
    line->SetLocalPosition({-GetLineWidth() / 2, 0, 0});
    line->SetLocalEulerAngles(Vector3(0));
    _lines.push_back(line);
    return line;
}

// The index counts down, so that multiplying by the line height moves downwards: the third line
// has index -2 and sits at -100 for a height of 50. Indentation is left to the caller, since a "/"
// and a wrap set it differently.
void TextArea::StartLine(Pen& pen) {
    ++LineCount;
    --pen.LineIndex;
    pen.Line = NewLine(pen.LineIndex);
    pen.X = 0;
}

void TextArea::Build() {
    Text = ParseAndReplaceText(Text);
    Words = SplitWords(Text);
    // Frees the embedded objects from the old lines before the loop places them again.
    RemoveLines();

    // The first line is made directly, because StartLine would count it twice and begin at index
    // -1.
    LineCount = 1;
    Pen pen;
    pen.LineIndex = 0;
    pen.Line = NewLine(0);
    for (const std::string& each : Words) {
        std::string_view word = each;
        // The whole word is used up by the break; nothing of it is shown.
        if (word.starts_with('/')) {
            StartLine(pen);
            pen.Indentation = 0;
            continue;
        }
        // The mark is stripped and the rest goes on through the checks below, so "^@Note" is
        // indented and bold. The indentation stays for the words that follow, until a "/" or a
        // wrap sets it anew.
        if (word.starts_with('^')) {
            word.remove_prefix(1);
            pen.Indentation = 4 * WordSpacing;
        }
        if (const Ref<SceneObject> object = FindTextObject(word)) {
            PlaceObject(pen, *object);
            continue;
        }
        PlaceWord(pen, word);
    }
    // Has to wait for the last word, as it measures complete lines.
    if (ShouldAlignCenter) AlignCenter();
}

Ref<SceneObject> TextArea::FindTextObject(std::string_view word) {
    if (!word.starts_with('#')) return nullptr;
    // Only one digit is read, so "#0" to "#9" can be used, and "#2," still finds TextObjects[2]. A
    // single character cannot be a negative number, so only the upper bound is checked below.
    const std::optional<int> index = word.size() >= 2 ? Strings::ParseInt(word.substr(1, 1)) : std::nullopt;
    if (index && *index < std::ssize(TextObjects) && TextObjects[*index]) return TextObjects[*index];
    // Warns once per component, however many bad markers or rebuilds there are.
    if (!std::exchange(_hasReportedBadMarker, true))
        Log::Warning("{}: \"{}\" names no embedded object; it is shown as a word.", GetObject().GetPath(), word);
    return nullptr;
}

Ref<SceneObject> TextArea::CreateWord(Ref<SceneObject> wordTemplate, Ref<SceneObject> parent) const {
    return Instantiate(wordTemplate, {.Parent = parent});
}

// The object is placed by its centre, hence half its width. With the pen at 10, a width of 6 and a
// spacing of 2, the centre goes to 13 and the pen to 18. Nothing wraps here; a word that follows
// does if the pen has gone too far.
void TextArea::PlaceObject(Pen& pen, SceneObject& object) {
    const float width = GetRenderedWidth(object);
    object.SetParent(pen.Line, eKeep::WORLD_POSE);
    object.SetLocalPosition(
        {pen.Indentation + pen.X + width / 2, LineHeight * static_cast<float>(pen.LineIndex) + TextObjectOffsetY, 0});
    SetClippingShaderOnChildren(object);
    pen.X += WordSpacing + width;
}

void TextArea::PlaceWord(Pen& pen, std::string_view word) {
    const bool isBold = word.starts_with('@') && BoldTextTemplate;
    // The mark is removed even without a bold template, so the word then shows as normal text.
    if (word.starts_with('@')) word.remove_prefix(1);
    const Ref<SceneObject> object = CreateWord(isBold ? BoldTextTemplate : NormalTextTemplate, pen.Line);
    const Ref<TextMesh> text = object->GetComponentInChildren<TextMesh>();
    if (text) {
        if (const auto& material = text->GetMaterial()) material->SetColor(LetterColor);
        text->SetText(std::string(word));
    }
    object->SetLocalPosition({pen.Indentation + pen.X, LineHeight * static_cast<float>(pen.LineIndex), 0});
    // Scaled before its bounds are read, so that the width includes CharacterSize.
    object->SetLocalScale(Vector3(CharacterSize));
    const float width = text ? text->GetBounds().Size.x : 0;
    pen.X += WordSpacing + width;

    // The pen already includes the gap after the word. On a line of 100, a pen at 80, a word of 18
    // and a gap of 4 give 102, so the word wraps.
    if (pen.Indentation + pen.X > GetLineWidth()) {
        StartLine(pen);
        pen.Indentation = GetLineBreakIndentation();
        // Keeping the local pose preserves the scale set above; only the position is replaced.
        object->SetParent(pen.Line, eKeep::LOCAL_POSE);
        object->SetLocalPosition({pen.Indentation, LineHeight * static_cast<float>(pen.LineIndex), 0});
        pen.X = WordSpacing + width;
    }
    // Comes after the wrap, which sets the position anew and would drop the offset.
    if (isBold) {
        object->SetLocalPosition(object->GetLocalPosition() + BoldTextOffset);
        pen.X += BoldTextOffset.x;
    }
    SetClippingShaderOnTextChildren(*object);
    TextMeshes.push_back(object);
}

void TextArea::Clip(Material& material, const std::shared_ptr<Shader>& shader) const {
    material.SetShader(shader);
    // The heights are copied as they are now; moving the markers later does not update the
    // material.
    if (ClippingShaderTop) material.SetFloat("_PositionTop", ClippingShaderTop->GetPosition().y);
    if (ClippingShaderBottom) material.SetFloat("_PositionBottom", ClippingShaderBottom->GetPosition().y);
}

void TextArea::SetClippingShaderOnTextChildren(SceneObject& textMeshObject) {
    if (ClippingTextMeshShader.empty()) return;
    const Ref<TextMesh> text = textMeshObject.GetComponentInChildren<TextMesh>();
    const std::shared_ptr<Shader> shader = Shader::Find(ClippingTextMeshShader);
    if (!text || !shader) return;
    const auto& material = text->GetMaterial();
    if (!material) return;
    // The colour is carried over the shader change by hand, so PlaceWord has to set LetterColor
    // before calling this.
    const Color color = material->GetColor();
    Clip(*material, shader);
    material->SetColor("_Color", color);
}

void TextArea::SetClippingShaderOnChildren(SceneObject& object) {
    if (ClippingImageShader.empty()) return;
    const std::shared_ptr<Shader> shader = Shader::Find(ClippingImageShader);
    if (!shader) return;
    // Inactive children are included, so that they are already clipped when switched on.
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
        if (const auto& material = renderer->GetMaterial()) Clip(*material, shader);
}

void TextArea::AlignCenter() {
    // Each line's contents are centred on the area.
    const float centre = GetObject().GetPosition().x;
    for (const Ref<SceneObject>& line : _lines) {
        std::optional<Bounds> bounds;
        for (const Ref<SceneObject>& child : line->GetChildren())
            if (const std::optional<Bounds> each = GetRenderedBounds(*child)) {
                if (bounds)
                    bounds->Encapsulate(*each);
                else
                    bounds = each;
            }
        // A line with nothing to draw has no centre to align.
        if (!bounds || bounds->Size.x <= 0) continue;
        line->Move({centre - bounds->Center.x, 0, 0});
    }
}

}
