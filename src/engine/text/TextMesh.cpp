/*
 * Shows a text in the world through two caches, each filled on demand: the glyph layout, and the
 * textured quads made from it for one pixel density. Bounds and drawing both start at `GetLayout`,
 * which compares the present fields with those last laid out, so the setters only store values. A
 * new layout throws the quads away; a new density replaces the quads alone.
 */
#include "engine/text/TextMesh.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/text/Font.h"

namespace Engine {

REGISTER_TYPE(TextMesh, Renderer);

void TextMesh::Describe(Fields<TextMesh>& fields) {
    fields.Optional("text", &TextMesh::m_Text);
    fields.Optional("font", &TextMesh::m_Font);
    fields.Optional("fontSize", &TextMesh::m_FontSize);
    fields.Optional("characterSize", &TextMesh::m_CharacterSize);
    fields.Optional("fontStyle", &TextMesh::m_FontStyle);
    fields.Optional("color", &TextMesh::m_Color);
    fields.Optional("anchor", &TextMesh::m_Anchor);
    fields.Optional("alignment", &TextMesh::m_Alignment);
    fields.Optional("lineSpacing", &TextMesh::m_LineSpacing);
    fields.Optional("richText", &TextMesh::m_RichText);
}

TextMesh::TextMesh() { SetSharedMaterial(std::make_shared<Material>()); }

// The layout is given the raw field instead, where empty likewise stands for the default font.
std::shared_ptr<Font> TextMesh::GetFont() const { return m_Font ? m_Font : Font::GetDefault(); }

Bounds TextMesh::GetLocalBounds() const {
    const Rect& area = GetLayout().GetBounds();
    return Bounds{Vector3(area.GetCenter(), 0), Vector3(area.GetSize(), 0)}.Transformed(GetLayoutScale());
}

void TextMesh::Draw(Painter& painter) {
    const TextLayout& layout = GetLayout();
    if (layout.GetGlyphs().empty()) return;
    const Matrix4 transform = GetDrawTransform() * GetLayoutScale();
    const float density = painter.GetPixelsPerUnit(transform);
    // `GetLayout` has to run before this test, since it drops quads that belong to an older text.
    // Densities that round alike share the same quads.
    if (!m_Geometry || m_Geometry->PixelsPerUnit != TextGeometry::RoundDensity(density))
        m_Geometry.emplace(layout, density);
    painter.Draw(m_Geometry->Quads, GetSharedMaterial(), {.Transform = transform, .MainTexture = m_Geometry->Glyphs});
}

const TextLayout& TextMesh::GetLayout() const {
    const TextSettings settings{.Typeface = m_Font,
                                .Size = static_cast<float>(m_FontSize),
                                .Style = m_FontStyle,
                                .Tint = m_Color,
                                .LineSpacing = m_LineSpacing,
                                .IsRich = m_RichText,
                                .Anchor = m_Anchor,
                                .Alignment = m_Alignment};
    // A mesh left at its defaults differs at its first call: its anchor is MiddleCenter, that of
    // fresh `TextSettings` is UpperLeft.
    if (m_Text != m_LaidOutText || settings != m_LaidOutSettings) {
        m_Layout = TextLayout(m_Text, settings);
        m_LaidOutText = m_Text;
        m_LaidOutSettings = settings;
        m_Geometry.reset();
    }
    return m_Layout;
}

// A character size of 10 gives scale 1, and 5 halves the text; depth is not scaled.
Matrix4 TextMesh::GetLayoutScale() const { return Math::Compose({}, {1, 0, 0, 0}, {Vector2(m_CharacterSize / 10), 1}); }

}
