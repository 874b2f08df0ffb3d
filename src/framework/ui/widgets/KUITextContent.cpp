/*
 * Turns a block of text into child objects, one for each line, drawn from a pool of labels and a
 * pool of pictures. SetContent drives the work: it releases the earlier children, splits the value
 * at newlines, sends picture lines through LoadSprite and LoadTexture, and ends with a forced
 * layout rebuild. The pools dress an object once, when it is created, while AddChildImage and
 * AddChildText set only what differs from line to line. Font data reaches the labels by way of the
 * text pool, so it has to be set before the pool creates them.
 */
#include "framework/ui/widgets/KUITextContent.h"

#include "engine/render/Texture2D.h"
#include "engine/text/Font.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/layouts/CanvasElementEvents.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"

#include <filesystem>
#include <regex>

namespace Kelto::UI {

REGISTER_TYPE(KUIImagePool, SceneObjectPool);
REGISTER_TYPE(KUITextPool, SceneObjectPool);
REGISTER_TYPE(KUITextContent, Component);

void KUIFontData::Describe(Fields<KUIFontData>& fields) {
    fields.Optional("font", &KUIFontData::Font);
    fields.Optional("fontSize", &KUIFontData::FontSize);
    fields.Optional("fontStyle", &KUIFontData::Style);
    fields.Optional("alignment", &KUIFontData::Alignment);
    fields.Optional("lineSpacing", &KUIFontData::LineSpacing);
    fields.Optional("wrap", &KUIFontData::Wrap);
    fields.Optional("truncate", &KUIFontData::Truncate);
    fields.Optional("bestFit", &KUIFontData::BestFit);
    fields.Optional("minSize", &KUIFontData::MinSize);
    fields.Optional("maxSize", &KUIFontData::MaxSize);
    fields.Optional("richText", &KUIFontData::RichText);
}

void KUIImagePool::Describe(Fields<KUIImagePool>& fields) {
    fields.Optional("preserveAspect", &KUIImagePool::_preserveAspect);
    fields.Optional("raycastTarget", &KUIImagePool::_raycastTarget);
    fields.Optional("fillInterval", &KUIImagePool::_fillInterval);
    fields.Optional("fillCount", &KUIImagePool::_fillCount);
    fields.Optional("instanceName", &KUIImagePool::_instanceName);
}

void KUIImagePool::WhenCreated() {
    SceneObjectPool::WhenCreated();
    SetContainerName("KUIImagePool");
    // Attached before TemporalFill, so that objects made by the filling are dressed by the handler
    // as well.
    ActionOnCreate.Add(this, &KUIImagePool::OnSceneObjectCreated);
    TemporalFill(_fillCount, _fillInterval);
}

void KUIImagePool::WhenDestroyed() { ActionOnCreate.Remove(this, &KUIImagePool::OnSceneObjectCreated); }

void KUIImagePool::OnSceneObjectCreated(const Instance& instance) {
    instance->SetName(_instanceName);
    // The component is added here, once for each new object; AddChildImage later looks it up on
    // the pooled object and only swaps the sprite.
    const Ref<KUIImage> image = instance->AddComponent<KUIImage>();
    image->SetPreservingAspect(_preserveAspect);
    image->SetRaycastTarget(_raycastTarget);
}

void KUITextPool::Describe(Fields<KUITextPool>& fields) {
    fields.Optional("fontData", &KUITextPool::_fontData);
    fields.Optional("color", &KUITextPool::_color);
    fields.Optional("raycastTarget", &KUITextPool::_raycastTarget);
    fields.Optional("fillInterval", &KUITextPool::_fillInterval);
    fields.Optional("fillCount", &KUITextPool::_fillCount);
    fields.Optional("instanceName", &KUITextPool::_instanceName);
}

void KUITextPool::WhenCreated() {
    SceneObjectPool::WhenCreated();
    SetContainerName("KUITextPool");
    ActionOnCreate.Add(this, &KUITextPool::OnSceneObjectCreated);
    TemporalFill(_fillCount, _fillInterval);
}

void KUITextPool::WhenDestroyed() { ActionOnCreate.Remove(this, &KUITextPool::OnSceneObjectCreated); }

void KUITextPool::OnSceneObjectCreated(const Instance& instance) {
    instance->SetName(_instanceName);
    const Ref<KUIText> text = instance->AddComponent<KUIText>();
    text->SetAlignment(_fontData.Alignment);
    // Without a font in the data the label keeps the one it came with, rather than being given
    // null.
    if (_fontData.Font) text->SetFont(_fontData.Font);
    text->SetFontSize(_fontData.FontSize);
    text->SetFontStyle(_fontData.Style);
    text->SetWrapping(_fontData.Wrap);
    text->SetLineSpacing(_fontData.LineSpacing);
    text->SetRaycastTarget(_raycastTarget);
    text->SetBestFit(_fontData.BestFit);
    text->SetMaxSize(_fontData.MaxSize);
    text->SetMinSize(_fontData.MinSize);
    text->SetRichText(_fontData.RichText);
    text->SetTruncating(_fontData.Truncate);
    text->SetColor(_color);
}

void KUITextContent::Describe(Fields<KUITextContent>& fields) {
    fields.Optional("textAlignment", &KUITextContent::_textAlignment);
    fields.Optional("fontData", &KUITextContent::_fontData);
    fields.Optional("imagePool", &KUITextContent::_imagePool);
    fields.Optional("textPool", &KUITextContent::_textPool);
}

void KUITextContent::WhenCreated() {
    _canvasElementEvents = GetComponent<CanvasElementEvents>();
    // The events component is created on demand, so a content object need not be set up with one.
    // This happens before the listener is attached in WhenEnabled, which skips a missing
    // component.
    if (!_canvasElementEvents) _canvasElementEvents = GetObject().AddComponent<CanvasElementEvents>();
    SetFontData(_fontData);
}

void KUITextContent::WhenEnabled() {
    if (_canvasElementEvents) _canvasElementEvents->LayoutCompleted.AddOnce(this, &KUITextContent::OnLayoutCompleted);
}

void KUITextContent::WhenDisabled() {
    if (_canvasElementEvents) _canvasElementEvents->LayoutCompleted.Remove(this, &KUITextContent::OnLayoutCompleted);
}

// Stores the data, replaces its alignment with the content's own, and hands the result to the text
// pool. The order matters: resetting the alignment after the hand-over would let the caller's
// alignment reach the labels. Without a text pool the call changes nothing, not even the stored
// data. Labels the pool has already created are not touched.
void KUITextContent::SetFontData(const KUIFontData& fontData) {
    if (!_textPool) return;
    _fontData = fontData;
    ResetFontAlignment();
    _textPool->SetFontData(_fontData);
}

namespace {

/// Case and quotes as an author may write them, with room before the closing slash.
const std::regex& GetImageExpression() {
    // Group 1 is the path and stops at the first quote of either kind, so a path cannot contain
    // one. The opening and closing quotes need not be the same. The static keeps the expression
    // from being compiled again for every line.
    static const std::regex s_img(R"(<img src=['"]([^"']*)?["']\s*/>)", std::regex::icase | std::regex::optimize);
    return s_img;
}

}

// Resource keys carry no file extension, so the path is first stripped of its own:
// "Icons/Star.png" is looked up as "Icons/Star". An empty path, an unknown key and a failed load
// all give null, which callers take to mean that there is no picture.
std::shared_ptr<Texture2D> KUITextContent::LoadTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::filesystem::path file(path);
    const std::string name = file.filename().string(), stem = file.stem().string();
    std::string key = path;
    // Replaces each occurrence of the file name, also one inside a folder name, and resumes after
    // the inserted stem so that new text is not searched again. A path ending in a slash has an
    // empty file name, which would match everywhere; the check on `name` stops that. Only the last
    // extension goes: "Star.big.png" becomes "Star.big".
    for (size_t at = key.find(name); at != std::string::npos && !name.empty(); at = key.find(name, at + stem.size()))
        key.replace(at, name.size(), stem);
    if (!Resources::Exists(key)) return nullptr;
    try {
        return Resources::Load<Texture2D>(key);
    } catch (const LoadError&) {
        return nullptr;
    }
}

std::shared_ptr<Sprite> KUITextContent::LoadSprite(const std::string& path) {
    const std::shared_ptr<Texture2D> texture = LoadTexture(path);
    if (!texture) return nullptr;
    // At the engine's own density for pictures, as any other sprite of the interface.
    std::shared_ptr<Sprite> sprite = Sprite::FromTexture(texture);
    // AddChildImage copies this name to the pooled object, replacing the one left by its previous
    // use.
    sprite->SetName(std::filesystem::path(path).stem().string());
    return sprite;
}

void KUITextContent::AddChildImage(SceneObject& parent, const std::shared_ptr<Sprite>& sprite) {
    // A missing pool or sprite is tested before Get, so that no object leaves the pool without
    // being used.
    if (!_imagePool || !sprite) return;
    const Ref<SceneObject> instance = _imagePool->Get();
    instance->SetName(sprite->GetName());
    instance->SetParent(&parent, eKeep::LOCAL_POSE);
    if (const Ref<KUIImage> image = instance->GetComponent<KUIImage>()) image->SetSprite(sprite);
}

void KUITextContent::AddChildText(SceneObject& parent, const std::string& text) {
    if (!_textPool) return;
    const Ref<SceneObject> instance = _textPool->Get();
    instance->SetParent(&parent, eKeep::LOCAL_POSE);
    if (const Ref<KUIText> label = instance->GetComponent<KUIText>()) label->SetValue(text);
}

void KUITextContent::ClearExistingContent() {
    // Inactive children are searched too, since a hidden label or picture would otherwise stay out
    // of its pool.
    for (const Ref<SceneObjectPoolTag>& tag : GetComponentsInChildren<SceneObjectPoolTag>(eSearch::INCLUDE_INACTIVE))
        if (tag) tag->Release();
}

// Replaces the whole content. An empty value leaves no children, but "a\n" makes two labels, "a"
// and an empty one, because the text after the last newline counts as a line.
void KUITextContent::SetContent(const std::string& value) {
    ClearExistingContent();
    if (!value.empty()) {
        size_t start = 0;
        while (true) {
            const size_t end = value.find('\n', start);
            const std::string line = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::smatch match;
            // The tag may stand anywhere in the line, and the rest of that line is dropped: "Hi
            // <img src='A/B.png'/>" yields just the picture. When the picture cannot be loaded,
            // the line yields no child at all.
            if (std::regex_search(line, match, GetImageExpression())) {
                if (const std::shared_ptr<Sprite> sprite = LoadSprite(match[1].str()))
                    AddChildImage(GetObject(), sprite);
            } else {
                AddChildText(GetObject(), line);
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    ForceLayoutRebuild();
}

void KUITextContent::ForceLayoutRebuild() {
    if (_canvasElementEvents) _canvasElementEvents->ForceRebuild();
}

}
