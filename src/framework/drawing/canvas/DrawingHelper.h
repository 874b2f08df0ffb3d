#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
class Renderer;
class RenderTexture;
class Texture;
class Texture2D;
}

namespace Kelto::Gameplay::Drawing::DrawingHelper {

/// The whole pixel of a quad's texture that lies at a point of the world; for a point outside, the nearest edge.
/// Without a camera or a renderer it is (0, 0), and counts as inside.
Vector2 WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture,
                                       int textureWidth, int textureHeight, Vector2 textureScale,
                                       Ref<Renderer> renderer);
/// The same for one of the textures of the renderer's material.
Vector2 WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture,
                                       std::string_view textureName, Ref<Renderer> renderer);

std::shared_ptr<Texture2D> RenderTextureToTexture2D(RenderTexture& renderTexture);
/// A 2D texture itself, or a copy of a render texture.
std::shared_ptr<Texture2D> TextureToTexture2D(const std::shared_ptr<Texture>& texture);

/// Replaces `points` with evenly spaced ones, at most `step` (or 1) apart: always the start, never the end.
void SampleSegment(Vector2 start, Vector2 end, float step, std::vector<Vector2>& points);

}
