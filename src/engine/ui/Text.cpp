/*
 * Lays a string out, turns the layout into glyph quads and draws them. Two caches build on each
 * other: m_Layout depends on the text and settings, m_Geometry on that layout and the pixel
 * density, so a new layout drops the geometry. Setters only mark things dirty through Changed, and
 * the work waits until GetLayout or Paint needs it. The two measuring methods build layouts of
 * their own and leave the caches alone.
 */
#include "engine/ui/Text.h"

#include "engine/core/Strings.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Painter.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

namespace Engine {

REGISTER_TYPE(Text, Graphic);

void Text::Describe(Fields<Text>& fields) {
    fields.Optional("text", &Text::m_Text);
    fields.Optional("font", &Text::m_Font);
    fields.Optional("fontSize", &Text::m_FontSize);
    fields.Optional("fontStyle", &Text::m_FontStyle);
    fields.Optional("alignment", &Text::m_Alignment);
    fields.Optional("lineSpacing", &Text::m_LineSpacing);
    fields.Optional("richText", &Text::m_RichText);
    fields.Optional("wrap", &Text::m_Wraps);
    fields.Optional("truncate", &Text::m_Truncates);
    fields.Optional("bestFit", &Text::m_BestFit);
    fields.Optional("minSize", &Text::m_MinSize);
    fields.Optional("maxSize", &Text::m_MaxSize);
}

// Pointer events pass through a text unless this is turned on again.
Text::Text() { SetRaycastTarget(false); }

// Defined where TextGeometry is a complete type, which destroying m_Geometry needs.
Text::~Text() = default;

// Setting an equal value returns early, so repeating a setter costs no new layout.
#define TEXT_SETTER(Name, Type, member)                                                                                \
    void Text::Set##Name(Type value) {                                                                                 \
        if ((member) == value) return;                                                                                 \
        (member) = std::move(value);                                                                                   \
        Changed();                                                                                                     \
    }

TEXT_SETTER(Text, std::string, m_Text)
TEXT_SETTER(Font, std::shared_ptr<Font>, m_Font)
TEXT_SETTER(FontSize, int, m_FontSize)
TEXT_SETTER(FontStyle, FontStyle, m_FontStyle)
TEXT_SETTER(Alignment, TextAnchor, m_Alignment)
TEXT_SETTER(LineSpacing, float, m_LineSpacing)
TEXT_SETTER(RichText, bool, m_RichText)
TEXT_SETTER(Wrapping, bool, m_Wraps)
TEXT_SETTER(Truncating, bool, m_Truncates)
TEXT_SETTER(BestFit, bool, m_BestFit)
TEXT_SETTER(MinSize, int, m_MinSize)
TEXT_SETTER(MaxSize, int, m_MaxSize)

#undef TEXT_SETTER

std::shared_ptr<Font> Text::GetFont() const { return m_Font ? m_Font : Font::GetDefault(); }

// Takes the size as a parameter so the measuring methods can ask for other areas than the real
// one. The area is placed so that the local origin falls on the pivot: 200 by 50 with a centred
// pivot starts at (-100, -25). Wrapping is off while the object's own rectangle has no width to
// wrap to.
TextSettings Text::MakeSettings(Vector2 size) const {
    const Rect rect = GetRectTransform()->GetRect();
    const Vector2 pivot = GetRectTransform()->GetPivot();
    return {.Typeface = m_Font,
            .Size = static_cast<float>(m_FontSize),
            .Style = m_FontStyle,
            .Tint = GetColor(),
            .LineSpacing = m_LineSpacing,
            .IsRich = m_RichText,
            .Anchor = m_Alignment,
            .Area = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
            .Wraps = m_Wraps && rect.width > 0,
            .Truncates = m_Truncates,
            .BestFit = m_BestFit,
            .MinSize = m_MinSize,
            .MaxSize = m_MaxSize};
}

TextLayout Text::LayOutFor(Vector2 size) const { return TextLayout(m_Text, MakeSettings(size)); }

const TextLayout& Text::GetLayout() const {
    const TextSettings settings = MakeSettings(GetRectTransform()->GetSize());
    // Comparing the inputs also catches changes that pass through no setter here, such as the
    // rectangle's size or the colour. The geometry came from the old layout, so it goes too.
    if (!m_Layout || m_LaidOutText != m_Text || settings != m_LaidOutSettings) {
        m_Layout = TextLayout(m_Text, settings);
        m_LaidOutText = m_Text;
        m_LaidOutSettings = settings;
        m_Geometry.reset();
    }
    return *m_Layout;
}

std::string Text::FindLinkAt(Vector2 screenPoint) const {
    const Ref<UiCanvas> canvas = GetCanvas();
    // Without a canvas the screen point is taken as a world point at depth 0. A canvas that yields
    // no point means no link.
    const std::optional<Vector3> world = canvas ? canvas->ScreenToWorld(screenPoint) : Vector3(screenPoint, 0);
    if (!world) return {};
    return FindLinkAtLocal(GetObject().InverseTransformPoint(*world));
}

std::string Text::FindLinkAtLocal(Vector2 localPoint) const {
    const TextLayout& layout = GetLayout();
    const int link = layout.FindLinkAt(localPoint);
    // A negative index means no link was hit; that gives an empty string, as does one past the
    // list.
    return link >= 0 && link < std::ssize(layout.GetLinks()) ? layout.GetLinks()[link] : std::string();
}

float Text::GetAdvance(char32_t character) const {
    const bool isBold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
    const Font::Choice choice = GetFont()->Choose(character, isBold);
    if (!choice.Face || !choice.Face->Has(character)) return 0;
    const std::vector<FontFace::ShapedGlyph> shaped = choice.Face->Shape(std::u32string(1, character));
    // The advance is relative to the font size: 0.5 at a shown size of 20 gives 10. The character
    // is shaped alone, so its neighbours have no effect. It is 0 when the chosen face lacks it.
    return shaped.empty() ? 0 : shaped.front().Advance * GetShownSize();
}

void Text::CalculateLayoutInputHorizontal() {
    TextSettings settings = MakeSettings({0, 0});
    // The area is empty here, so anything that fits text to it must be off. The result is the
    // width the text takes with no limit.
    settings.Wraps = settings.BestFit = settings.Truncates = false;
    m_PreferredSize.x = TextLayout(m_Text, settings).GetBounds().width;
}

void Text::CalculateLayoutInputVertical() {
    // Wrapping stays on and uses the current width, so the width must be settled before this runs
    // or the line count will be wrong.
    TextSettings settings = MakeSettings({GetRectTransform()->GetSize().x, 0});
    settings.BestFit = settings.Truncates = false;
    m_PreferredSize.y = TextLayout(m_Text, settings).GetBounds().height;
}

void Text::Paint(Painter& painter, float alpha, const std::optional<Rect>& clip) {
    // Must come before the geometry is looked at, since a new layout discards it.
    const TextLayout& layout = GetLayout();
    if (layout.GetGlyphs().empty()) return;
    const Matrix4& transform = GetObject().GetWorldMatrix();
    const float density = painter.GetPixelsPerUnit(transform);
    // Asking clears the flag, so the geometry has to be dropped right here or the change is lost.
    if (ConsumeVerticesDirty()) m_Geometry.reset();
    // Compared after rounding, so slight changes of scale keep the same glyphs.
    if (!m_Geometry || m_Geometry->PixelsPerUnit != TextGeometry::RoundDensity(density)) {
        m_Geometry = std::make_unique<TextGeometry>(layout, density);
        // Runs just once on each fresh set of quads, so the changes do not pile up from frame to
        // frame.
        ModifyMesh(m_Geometry->Quads);
    }
    Color tint = GetTint();
    tint.a *= alpha;
    if (tint.a <= 0) return;
    painter.Draw(m_Geometry->Quads, GetMaterialForDrawing(),
                 {.Transform = transform, .Tint = tint, .MainTexture = m_Geometry->Glyphs, .Clip = clip});
}

// A text draws the geometry of its layout instead.
void Text::BuildMesh(Mesh&) {}

// Null until Paint has built the geometry, and again whenever it has been dropped.
std::shared_ptr<Texture> Text::GetMainTexture() const { return m_Geometry ? m_Geometry->Glyphs : nullptr; }

void Text::WhenRectSizeChanged() {
    Graphic::WhenRectSizeChanged();
    // The layout needs no reset, because its settings hold the area and GetLayout will see the
    // difference.
    m_Geometry.reset();
}

void Text::Changed() {
    SetVerticesDirty();
    // An inactive object asks for no layout pass; GetLayout still notices the change when it is
    // next called.
    if (GetObject().IsActiveInHierarchy()) SetLayoutDirty();
}

}
