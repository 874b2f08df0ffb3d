#pragma once

#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

#include <optional>
#include <string>

namespace Engine {

struct TextGeometry;

/// A label in its rectangle, with rich text, wrapping and best fit. Its preferred size is that of its text laid out
/// on one line (or wrapped at its width, for the height).
class Text : public Graphic, public ILayoutElement {
public:
    static void Describe(Fields<Text>& fields);

    Text();
    ~Text() override;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    bool IsRichText() const { return m_RichText; }
    void SetRichText(bool isRich);
    /// Breaks lines at the rectangle's width.
    bool IsWrapping() const { return m_Wraps; }
    void SetWrapping(bool isWrapping);
    /// Drops the lines below the rectangle.
    bool IsTruncating() const { return m_Truncates; }
    void SetTruncating(bool isTruncating);
    /// Takes the largest whole size from `minSize` to `maxSize` at which the text fits the rectangle.
    bool IsBestFit() const { return m_BestFit; }
    void SetBestFit(bool isBestFit);
    int GetMinSize() const { return m_MinSize; }
    void SetMinSize(int size);
    int GetMaxSize() const { return m_MaxSize; }
    void SetMaxSize(int size);

    /// The layout in the object's space, as it will be drawn. Line starts count characters of the source.
    const TextLayout& GetLayout() const;
    /// The layout for a rectangle of another size, which best fit and wrapping depend on.
    TextLayout LayOutFor(Vector2 size) const;
    /// The size that best fit chose, or the font size.
    float GetShownSize() const { return GetLayout().GetSize(); }
    /// The id of the `<link>` under a screen point, or empty.
    std::string FindLinkAt(Vector2 screenPoint) const;
    /// The same for a point in the object's space.
    std::string FindLinkAtLocal(Vector2 localPoint) const;
    /// How far the pen moves for one character at the shown size and style; 0 for one the font cannot show.
    float GetAdvance(char32_t character) const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float GetMinWidth() const override { return 0; }
    float GetPreferredWidth() const override { return m_PreferredSize.x; }
    float GetMinHeight() const override { return 0; }
    float GetPreferredHeight() const override { return m_PreferredSize.y; }

    void Paint(Painter& painter, float alpha, const std::optional<Rect>& clip) override;

protected:
    void BuildMesh(Mesh& mesh) override;
    std::shared_ptr<Texture> GetMainTexture() const override;
    void WhenRectSizeChanged() override;

private:
    TextSettings MakeSettings(Vector2 size) const;
    void Changed();

    std::string m_Text;
    std::shared_ptr<Font> m_Font;
    int m_FontSize = 32;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    float m_LineSpacing = 1;
    bool m_RichText = true;
    bool m_Wraps = true;
    bool m_Truncates = false;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;

    Vector2 m_PreferredSize{0};
    mutable std::optional<TextLayout> m_Layout;
    mutable std::string m_LaidOutText;
    mutable TextSettings m_LaidOutSettings;
    /// Goes with the layout it was built from.
    mutable std::unique_ptr<TextGeometry> m_Geometry;
};

}
