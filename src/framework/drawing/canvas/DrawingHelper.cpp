#include "framework/drawing/canvas/DrawingHelper.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Kelto::Gameplay::Drawing::DrawingHelper {

Vector2 WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture,
                                       int textureWidth, int textureHeight, Vector2 textureScale,
                                       Ref<Renderer> renderer) {
    isInsideTexture = true;
    if (!camera || !renderer) return {0, 0};

    const Bounds bounds = renderer->GetBounds();
    const Vector3 point(Vector2(worldPosition), bounds.Center.z);
    isInsideTexture = bounds.Contains(point);
    const Vector2 uv = glm::clamp(Vector2(renderer->GetObject().InverseTransformPoint(point)) + 0.5f, 0.0f, 1.0f);
    return glm::floor(textureScale * uv * Vector2(textureWidth, textureHeight));
}

Vector2 WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture,
                                       std::string_view textureName, Ref<Renderer> renderer) {
    const auto material = renderer ? renderer->GetSharedMaterial() : nullptr;
    const auto texture = material ? material->GetTexture(textureName) : nullptr;
    if (!texture) return WorldPositionToTexturePosition(worldPosition, camera, isInsideTexture, 0, 0, {}, renderer);
    return WorldPositionToTexturePosition(worldPosition, camera, isInsideTexture, texture->GetWidth(),
                                          texture->GetHeight(), material->GetTextureScale(textureName), renderer);
}

std::shared_ptr<Texture2D> RenderTextureToTexture2D(RenderTexture& renderTexture) {
    auto copy = std::make_shared<Texture2D>();
    copy->ReadPixels(renderTexture);
    return copy;
}

std::shared_ptr<Texture2D> TextureToTexture2D(const std::shared_ptr<Texture>& texture) {
    if (auto* target = dynamic_cast<RenderTexture*>(texture.get())) return RenderTextureToTexture2D(*target);
    return std::dynamic_pointer_cast<Texture2D>(texture);
}

void SampleSegment(Vector2 start, Vector2 end, float step, std::vector<Vector2>& points) {
    const int count = std::max(1, Math::CeilToInt(glm::distance(start, end) / std::max(step, 1.0f)));
    points.clear();
    for (int i = 0; i < count; ++i)
        points.push_back(start + (end - start) * static_cast<float>(i) / static_cast<float>(count));
}

}
