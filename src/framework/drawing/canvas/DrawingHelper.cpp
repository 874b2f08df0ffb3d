/*
 * Converts between points of the world and pixels of a texture shown on a renderer's quad. A world
 * point takes two steps: PlaceOnQuad turns it into a fraction of the quad, and ToTexel scales that
 * to a whole pixel. The free functions and TextureMapping share both steps, which keeps their
 * results equal. The way back undoes the steps in reverse order. The rest turns textures into 2D
 * ones and spaces points along a segment.
 */
#include "framework/drawing/canvas/DrawingHelper.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Kelto::Gameplay::Drawing::DrawingHelper {

namespace {

// The point takes the depth of the bounds' centre first, so its own z can't make it count as
// outside. The quad's local coordinates run from -0.5 to 0.5, hence the added half: local (0.7,
// -0.2) becomes (1.2, 0.3) and is clamped to (1, 0.3).
Vector2 PlaceOnQuad(Vector3 worldPosition, bool& isInsideTexture, const Renderer& renderer, const Bounds& bounds) {
    const Vector3 point(Vector2(worldPosition), bounds.Center.z);
    isInsideTexture = bounds.Contains(point);
    return glm::clamp(Vector2(renderer.GetObject().InverseTransformPoint(point)) + 0.5f, 0.0f, 1.0f);
}

// Rounds down: 0.3 across a texture 512 wide, at scale 1, is 153.6 and gives pixel 153.
Vector2 ToTexel(Vector2 quad, int textureWidth, int textureHeight, Vector2 textureScale) {
    return glm::floor(textureScale * quad * Vector2(textureWidth, textureHeight));
}

}

Vector2 WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture,
                                       int textureWidth, int textureHeight, Vector2 textureScale,
                                       Ref<Renderer> renderer) {
    isInsideTexture = true;
    if (!camera || !renderer) return {0, 0};
    const Vector2 quad = PlaceOnQuad(worldPosition, isInsideTexture, *renderer, renderer->GetBounds());
    return ToTexel(quad, textureWidth, textureHeight, textureScale);
}

Vector2 WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture,
                                       std::string_view textureName, Ref<Renderer> renderer) {
    const auto material = renderer ? renderer->GetSharedMaterial() : nullptr;
    const auto texture = material ? material->GetTexture(textureName) : nullptr;
    // Size and scale of zero bring every point to (0, 0), but isInsideTexture is still worked out
    // if there is a camera and a renderer.
    if (!texture) return WorldPositionToTexturePosition(worldPosition, camera, isInsideTexture, 0, 0, {}, renderer);
    return WorldPositionToTexturePosition(worldPosition, camera, isInsideTexture, texture->GetWidth(),
                                          texture->GetHeight(), material->GetTextureScale(textureName), renderer);
}

Vector3 TexturePositionToWorldPosition(Vector2 texturePosition, std::string_view textureName, Ref<Renderer> renderer) {
    const auto material = renderer ? renderer->GetSharedMaterial() : nullptr;
    const auto texture = material ? material->GetTexture(textureName) : nullptr;
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return Vector3(0);
    const Vector2 size = material->GetTextureScale(textureName) * Vector2(texture->GetWidth(), texture->GetHeight());
    if (size.x == 0 || size.y == 0) return Vector3(0);
    // The added half aims at the pixel's middle, so that rounding down on the way back finds the
    // same pixel. Pixel 0 of 4, at scale 1, lies at 0.5 / 4 - 0.5 = -0.375 on the quad.
    return renderer->GetObject().TransformPoint(Vector3((texturePosition + 0.5f) / size - 0.5f, 0));
}

TextureMapping::TextureMapping(Ref<Camera> camera, Ref<Renderer> renderer, std::string_view textureName)
    : m_Renderer(renderer), m_IsMapped(camera && renderer) {
    if (!m_IsMapped) return;
    m_Bounds = renderer->GetBounds();
    const auto material = renderer->GetSharedMaterial();
    // Without the texture the named size stays zero, and ToNamedTexture gives (0, 0).
    if (const auto texture = material ? material->GetTexture(textureName) : nullptr) {
        m_NamedSize = {texture->GetWidth(), texture->GetHeight()};
        m_NamedScale = material->GetTextureScale(textureName);
    }
}

Vector2 TextureMapping::ToQuad(Vector3 worldPosition, bool& isInsideTexture) const {
    isInsideTexture = true;
    return m_IsMapped ? PlaceOnQuad(worldPosition, isInsideTexture, *m_Renderer, m_Bounds) : Vector2(0);
}

Vector2 TextureMapping::ToTexture(Vector2 quad, int textureWidth, int textureHeight, Vector2 textureScale) const {
    return m_IsMapped ? ToTexel(quad, textureWidth, textureHeight, textureScale) : Vector2(0);
}

Vector2 TextureMapping::ToNamedTexture(Vector2 quad) const {
    return ToTexture(quad, m_NamedSize.x, m_NamedSize.y, m_NamedScale);
}

std::shared_ptr<Texture2D> RenderTextureToTexture2D(RenderTexture& renderTexture) {
    auto copy = std::make_shared<Texture2D>();
    copy->ReadPixels(renderTexture);
    return copy;
}

// Gives null for a null texture, or for one of neither kind.
std::shared_ptr<Texture2D> TextureToTexture2D(const std::shared_ptr<Texture>& texture) {
    if (auto* target = dynamic_cast<RenderTexture*>(texture.get())) return RenderTextureToTexture2D(*target);
    return std::dynamic_pointer_cast<Texture2D>(texture);
}

void SampleSegment(Vector2 start, Vector2 end, float step, std::vector<Vector2>& points) {
    // At least one point, so a segment without length still gives its start. A distance of 10 with
    // step 4 makes ceil(2.5) = 3 points, 3.33 apart.
    const int count = std::max(1, Math::CeilToInt(glm::distance(start, end) / std::max(step, 1.0f)));
    points.clear();
    for (int i = 0; i < count; ++i)
        points.push_back(start + (end - start) * static_cast<float>(i) / static_cast<float>(count));
}

}
