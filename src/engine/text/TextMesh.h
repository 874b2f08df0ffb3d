#pragma once

#include "engine/render/Renderer.h"
#include "engine/text/TextGeometry.h"
#include "engine/text/TextLayout.h"

namespace Engine {

/// Text in the world. It is its own renderer, and its bounds follow every change at once.
///
/// An em is `fontSize` x `characterSize` / 10 units high: at the default character size, `fontSize` is in world units.
class TextMesh : public Renderer {
public:
    static void Describe(Fields<TextMesh>& fields);

    TextMesh();

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> font) { m_Font = std::move(font); }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    float GetCharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { m_FontStyle = style; }
    /// The material's main colour multiplies it.
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    TextAnchor GetAnchor() const { return m_Anchor; }
    void SetAnchor(TextAnchor anchor) { m_Anchor = anchor; }
    /// As the anchor says when empty.
    std::optional<TextAlignment> GetAlignment() const { return m_Alignment; }
    void SetAlignment(std::optional<TextAlignment> alignment) { m_Alignment = alignment; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    bool IsRichText() const { return m_RichText; }
    void SetRichText(bool isRichText) { m_RichText = isRichText; }

    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;

private:
    /// Compares the fields with those last laid out, since animation clips write them directly.
    const TextLayout& GetLayout() const;
    Matrix4 GetLayoutScale() const;

    std::string m_Text;
    std::shared_ptr<Font> m_Font;
    int m_FontSize = 32;
    float m_CharacterSize = 10;
    FontStyle m_FontStyle = FontStyle::Normal;
    Color m_Color = Color::White();
    TextAnchor m_Anchor = TextAnchor::MiddleCenter;
    std::optional<TextAlignment> m_Alignment;
    float m_LineSpacing = 1;
    bool m_RichText = true;

    mutable std::string m_LaidOutText;
    mutable TextSettings m_LaidOutSettings;
    mutable TextLayout m_Layout;
    mutable std::optional<TextGeometry> m_Geometry;
};

}
