/*
 * Declares the content component, the font settings it shares with its labels, and the two pools
 * that supply its children. The content keeps its own copy of the settings and passes it to the
 * text pool, which applies it to each label it creates.
 */
#pragma once

#include "engine/text/TextSettings.h"
#include "framework/foundation/pooling/SceneObjectPool.h"

namespace Engine {
// Declaring the names is enough here, because this header mentions the types only inside
// shared_ptr; code that uses the objects needs the full headers.
class Font;
class Sprite;
class Texture2D;
}

namespace Kelto::UI {

class CanvasElementEvents;

/// How the text children of a content are set.
struct KUIFontData {
    static void Describe(Fields<KUIFontData>& fields);

    // The type is written with its namespace because the member has the same name and would
    // otherwise change what `Font` means inside the struct. Null leaves a label's font alone.
    std::shared_ptr<Engine::Font> Font;
    int FontSize = 32;
    FontStyle Style = FontStyle::Normal;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    float LineSpacing = 1;
    bool Wrap = true;
    bool Truncate = false;
    bool BestFit = false;
    int MinSize = 10;
    int MaxSize = 40;
    bool RichText = true;
};

/// Makes its new objects pictures.
class KUIImagePool : public SceneObjectPool {
public:
    static void Describe(Fields<KUIImagePool>& fields);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnSceneObjectCreated(const Instance& instance);

    bool _preserveAspect = true;
    bool _raycastTarget = false;
    float _fillInterval = 0.1f;
    // The count handed to TemporalFill on creation; with zero, the pool asks for no objects ahead
    // of need.
    int _fillCount = 0;
    std::string _instanceName = "Image";
};

/// Makes its new objects labels, set from its font data.
class KUITextPool : public SceneObjectPool {
public:
    static void Describe(Fields<KUITextPool>& fields);

    const KUIFontData& GetFontData() const { return _fontData; }
    // Stores the settings for labels created from now on; those already made keep what they were
    // given.
    void SetFontData(const KUIFontData& fontData) { _fontData = fontData; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnSceneObjectCreated(const Instance& instance);

    KUIFontData _fontData;
    Color _color = Color::White();
    bool _raycastTarget = false;
    float _fillInterval = 0.1f;
    int _fillCount = 0;
    std::string _instanceName = "Text";
};

/// A block of text in which a line may be a picture, written `<img src='Folder/Name.png'/>`. Each line becomes a
/// child, a label or a picture, drawn from the pools.
class KUITextContent : public Component {
public:
    static void Describe(Fields<KUITextContent>& fields);

    Event<> LayoutCompleted;

    void SetValue(const std::string& value) { SetContent(value); }
    void SetContent(const std::string& value);
    void SetFontData(const KUIFontData& fontData);
    // Changes only the content's copy. The pool sees the new alignment when SetFontData hands the
    // copy over.
    void ResetFontAlignment() { _fontData.Alignment = _textAlignment; }
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& path);
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    void AddChildImage(SceneObject& parent, const std::shared_ptr<Sprite>& sprite);
    void AddChildText(SceneObject& parent, const std::string& text);
    void ClearExistingContent();
    void ForceLayoutRebuild();
    void OnLayoutCompleted() { LayoutCompleted(); }

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    // Takes precedence over the alignment inside the font data, so this is the field to change in
    // order to align the labels.
    TextAnchor _textAlignment = TextAnchor::MiddleCenter;
    KUIFontData _fontData;
    Ref<KUIImagePool> _imagePool;
    // Without this pool, text lines produce no children and SetFontData ignores its argument.
    Ref<KUITextPool> _textPool;
    // Found or added in WhenCreated; until then ForceLayoutRebuild does nothing.
    Ref<CanvasElementEvents> _canvasElementEvents;
};

}
