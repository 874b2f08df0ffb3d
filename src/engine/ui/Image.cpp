/*
 * Turns a sprite, or flat colour without one, into the mesh for a UI rectangle, and answers layout
 * and touch queries from the same sprite. The setters store a value and mark the vertices dirty; a
 * new sprite also marks the layout dirty, because the preferred size comes from it. BuildMesh then
 * takes the area from GetDrawnArea and hands it to the sliced or filled builder, or adds one plain
 * quad. The alpha hit test uses the same area, so an aspect-preserving image is not hit in its
 * empty margins when a threshold is set.
 */
#include "engine/ui/Image.h"

#include "engine/particles/ISpriteSheet.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <numbers>

namespace Engine {

REGISTER_TYPE(Image, Graphic);

void Image::Describe(Fields<Image>& fields) {
    fields.Optional("sprite", &Image::m_Sprite);
    fields.Optional("atlas", &Image::m_Atlas);
    fields.Optional("spriteName", &Image::m_SpriteName);
    fields.Optional("type", &Image::m_Type);
    fields.Optional("fillMethod", &Image::m_FillMethod);
    fields.Optional("fillAmount", &Image::m_FillAmount);
    fields.Optional("fillReversed", &Image::m_FillReversed);
    fields.Optional("preserveAspect", &Image::m_PreserveAspect);
    fields.Optional("fillCenter", &Image::m_FillCenter);
    fields.Optional("alphaHitThreshold", &Image::m_AlphaHitThreshold);
}

// Setting the same sprite object again returns early and costs no mesh or layout rebuild.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (m_Sprite == sprite) return;
    m_Sprite = std::move(sprite);
    SetVerticesDirty();
    SetLayoutDirty();
}

// A null texture leaves the current sprite in place.
void Image::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture) SetSprite(Sprite::FromTexture(std::move(texture)));
}

void Image::SetType(eImageType type) {
    m_Type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(eFillMethod method) {
    m_FillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
    SetVerticesDirty();
}

void Image::SetFillReversed(bool isReversed) {
    m_FillReversed = isReversed;
    SetVerticesDirty();
}

void Image::SetPreservingAspect(bool isPreserving) {
    m_PreserveAspect = isPreserving;
    SetVerticesDirty();
}

void Image::SetFillingCenter(bool isFilling) {
    m_FillCenter = isFilling;
    SetVerticesDirty();
}

// The anchors are brought together first, so that the size delta is the whole size and not an
// addition to the span between them. Without a sprite nothing changes.
void Image::SetNativeSize() {
    if (!m_Sprite) return;
    RectTransform& rect = *GetRectTransform();
    rect.SetAnchorMax(rect.GetAnchorMin());
    rect.SetSizeDelta(m_Sprite->GetSize());
}

float Image::GetPreferredWidth() const { return m_Sprite ? m_Sprite->GetSize().x : 0; }

float Image::GetPreferredHeight() const { return m_Sprite ? m_Sprite->GetSize().y : 0; }

// The cheap tests come first: the base class can refuse the point, and a threshold of 0 or a
// missing sprite accepts it without reading a pixel. Past that, a texture that is not a Texture2D
// counts as a miss, since its pixels can't be read here.
bool Image::IsRaycastLocationValid(Vector2 localPoint) const {
    if (!Graphic::IsRaycastLocationValid(localPoint)) return false;
    if (m_AlphaHitThreshold <= 0 || !m_Sprite) return true;
    const auto texture = std::dynamic_pointer_cast<Texture2D>(m_Sprite->GetTexture());
    const Rect area = GetDrawnArea();
    if (!texture || !area.Contains(localPoint)) return false;
    // Maps the point to a 0 to 1 position in the drawn area, then into the sprite's part of the
    // texture. With uv.x 0.5 and uv.width 0.25, a point halfway across samples at 0.625.
    const Vector2 ratio = (localPoint - area.GetMin()) / area.GetSize();
    const Rect uv = m_Sprite->GetUv();
    return texture->GetPixelBilinear(uv.x + ratio.x * uv.width, uv.y + ratio.y * uv.height).a >= m_AlphaHitThreshold;
}

void Image::WhenCreated() {
    Graphic::WhenCreated();
    // An atlas and a name together replace any sprite set directly. A name that the atlas lacks
    // throws, so the mistake shows at creation and not as a blank image.
    if (m_Atlas && !m_SpriteName.empty()) {
        if (!m_Atlas->HasPicture(m_SpriteName))
            throw FormatError(fmt::format("There is no sprite \"{}\" in the image's atlas", m_SpriteName));
        m_Sprite = Sprite::FromPicture(m_Atlas->GetPicture(m_SpriteName));
    }
}

std::shared_ptr<Texture> Image::GetMainTexture() const {
    return m_Sprite && m_Sprite->GetTexture() ? m_Sprite->GetTexture() : Graphic::GetMainTexture();
}

// Shrinks the rectangle to the sprite's proportions when the aspect is preserved. Sliced images
// are exempt, as their middle is meant to stretch.
Rect Image::GetDrawnArea() const {
    Rect area = GetRectTransform()->GetRect();
    if (!m_PreserveAspect || !m_Sprite || m_Type == eImageType::SLICED) return area;
    const Vector2 size = m_Sprite->GetSize();
    // Keeps the ratios below from dividing by zero.
    if (size.x <= 0 || size.y <= 0 || area.width <= 0 || area.height <= 0) return area;
    const float spriteRatio = size.x / size.y;
    const Vector2 pivot = GetRectTransform()->GetPivot();
    // The sprite is wider in shape than the rectangle, so the width is kept and the height cut. A
    // 200 by 100 sprite in a 100 by 100 area gets height 50, and a pivot.y of 0.5 moves it up by
    // 25, half of the spare room.
    if (spriteRatio > area.width / area.height) {
        const float height = area.width / spriteRatio;
        area.y += (area.height - height) * pivot.y;
        area.height = height;
    } else {
        const float width = area.height * spriteRatio;
        area.x += (area.width - width) * pivot.x;
        area.width = width;
    }
    return area;
}

void Image::BuildMesh(Mesh& mesh) {
    const Rect area = GetDrawnArea();
    const Rect uv = m_Sprite ? m_Sprite->GetUv() : Rect{0, 0, 1, 1};
    if (area.width <= 0 || area.height <= 0) return;
    // A sliced image without a sprite has no border to read, so it falls through to the plain
    // quad. A filled one works without a sprite, using the full uv rectangle.
    if (m_Type == eImageType::SLICED && m_Sprite)
        BuildSliced(mesh, area, uv);
    else if (m_Type == eImageType::FILLED)
        BuildFilled(mesh, area, uv);
    else
        mesh.AddQuad(area, uv);
}

// Cuts the area into a grid of three by three quads. The border's x, y, z and w are its left, low,
// right and high sides. Needs a sprite, which BuildMesh has checked.
void Image::BuildSliced(Mesh& mesh, const Rect& area, const Rect& uv) const {
    const Vector4 border = m_Sprite->GetBorder();
    const Rect pixels = m_Sprite->GetTextureRect();
    // The border keeps its size in units, and shrinks evenly when the rectangle is too small for it.
    Vector4 edge = border / m_Sprite->GetPixelsPerUnit();
    // The sums are taken before either side is scaled, so both shrink by the same factor. Borders
    // of 20 and 40 in a width of 30 become 10 and 20, leaving no middle.
    const float across = edge.x + edge.z, up = edge.y + edge.w;
    if (across > area.width && across > 0) edge.x *= area.width / across, edge.z *= area.width / across;
    if (up > area.height && up > 0) edge.y *= area.height / up, edge.w *= area.height / up;
    const float xs[4] = {area.x, area.x + edge.x, area.x + area.width - edge.z, area.x + area.width};
    const float ys[4] = {area.y, area.y + edge.y, area.y + area.height - edge.w, area.y + area.height};
    // Texture cuts come from the unscaled border in pixels, so a shrunken border still shows all
    // of its picture.
    const float us[4] = {uv.x, uv.x + border.x / pixels.width * uv.width,
                         uv.x + uv.width - border.z / pixels.width * uv.width, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border.y / pixels.height * uv.height,
                         uv.y + uv.height - border.w / pixels.height * uv.height, uv.y + uv.height};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !m_FillCenter) continue;
            // Drops cells without extent, such as those of a missing border or a middle squeezed
            // out by its borders.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            mesh.AddQuad(Rect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}),
                         Rect::FromMinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}));
        }
}

void Image::BuildFilled(Mesh& mesh, const Rect& area, const Rect& uv) const {
    // Clamped again because the described field is bound to the member itself and not to
    // SetFillAmount.
    const float amount = std::clamp(m_FillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // Gives the texture position of a point in the area, so a partial fill crops the picture
    // instead of squeezing it. Dividing by the size relies on BuildMesh having turned away empty
    // areas.
    const auto uvAt = [&](Vector2 point) {
        return uv.GetMin() + (point - area.GetMin()) / area.GetSize() * uv.GetSize();
    };
    if (m_FillMethod != eFillMethod::RADIAL_360) {
        const int i = m_FillMethod == eFillMethod::HORIZONTAL ? 0 : 1;
        Vector2 low = area.GetMin(), high = area.GetMax();
        if (m_FillReversed)
            low[i] = high[i] - area.GetSize()[i] * amount;
        else
            high[i] = low[i] + area.GetSize()[i] * amount;
        mesh.AddQuad(Rect::FromMinMax(low, high), Rect::FromMinMax(uvAt(low), uvAt(high)));
        return;
    }
    // A fan from the centre, clockwise from the top; its outer points are the ends and the corners between them.
    const Vector2 centre = area.GetCenter();
    const Vector2 half = area.GetSize() * 0.5f;
    const float side = m_FillReversed ? -1.0f : 1.0f;
    // Finds where a ray from the centre leaves the rectangle: the nearer of the distances to the
    // vertical and the horizontal sides. A ray nearly parallel to a side gets a huge distance for
    // it, so the other one decides.
    const auto boundary = [&](float angle) {
        const Vector2 direction{side * std::sin(angle), std::cos(angle)};
        const float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f,
                                     std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f);
        return centre + direction * reach;
    };
    constexpr float TURN = 2 * std::numbers::pi_v<float>;
    const float end = amount * TURN;
    // The angle from straight up to the first corner, 45 degrees for a square; the other three
    // follow by symmetry. Half a square's fill ends at 180 degrees and passes the corners at 45
    // and 135, giving three triangles.
    const float corner = std::atan2(half.x, half.y);
    std::vector<float> angles{0};
    for (const float at : {corner, TURN / 2 - corner, TURN / 2 + corner, TURN - corner})
        if (at < end) angles.push_back(at);
    angles.push_back(end);
    const int middle = mesh.AddVertex({centre, 0}, uvAt(centre), Color::White());
    // The first outer point has no partner yet, so triangles start with the second.
    int previous = -1;
    for (const float angle : angles) {
        const Vector2 point = boundary(angle);
        const int index = mesh.AddVertex({point, 0}, uvAt(point), Color::White());
        if (previous >= 0) mesh.AddTriangle(middle, previous, index);
        previous = index;
    }
}

}
