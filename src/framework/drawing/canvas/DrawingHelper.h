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
/// The other way: the point of the world at the middle of a pixel of one of the textures of the renderer's material.
/// Without a renderer, or a texture of that name, it is the origin.
Vector3 TexturePositionToWorldPosition(Vector2 texturePosition, std::string_view textureName, Ref<Renderer> renderer);

/// Maps many points of the world onto one renderer's textures in a moment in which nothing moves: its bounds and
/// its material's texture are looked up once, and a point is mapped through the renderer's parents once for all the
/// textures that it is wanted on. Each place is the one that `WorldPositionToTexturePosition` gives.
class TextureMapping {
public:
    /// `textureName` names the texture of the renderer's material that `ToNamedTexture` maps onto.
    TextureMapping(Ref<Camera> camera, Ref<Renderer> renderer, std::string_view textureName);

    /// Where the point lies across the quad, from 0 to 1, with whether it lies inside.
    Vector2 ToQuad(Vector3 worldPosition, bool& isInsideTexture) const;
    /// The whole pixel of a texture of that size and scale at a place that `ToQuad` gave.
    Vector2 ToTexture(Vector2 quad, int textureWidth, int textureHeight, Vector2 textureScale) const;
    Vector2 ToNamedTexture(Vector2 quad) const;

private:
    Ref<Renderer> m_Renderer;
    /// Without a camera or a renderer every point lies at (0, 0), inside.
    bool m_IsMapped = false;
    Bounds m_Bounds;
    Vector2Int m_NamedSize{0};
    Vector2 m_NamedScale{0};
};

std::shared_ptr<Texture2D> RenderTextureToTexture2D(RenderTexture& renderTexture);
/// A 2D texture itself, or a copy of a render texture.
std::shared_ptr<Texture2D> TextureToTexture2D(const std::shared_ptr<Texture>& texture);

/// Replaces `points` with evenly spaced ones, at most `step` (or 1) apart: always the start, never the end.
void SampleSegment(Vector2 start, Vector2 end, float step, std::vector<Vector2>& points);

}
