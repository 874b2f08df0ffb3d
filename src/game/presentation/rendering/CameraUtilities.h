#pragma once

#include "engine/render/RenderTexture.h"
#include "framework/foundation/Kelto.h"

#include <set>

namespace Engine {
class Camera;
class Renderer;
class Texture2D;
}

namespace Doughvale::Utilities {

/// One capture of a group of renderers: what is captured, by which camera, and where the picture goes.
class CameraUtilityParams {
public:
    static inline const std::string SHADER_PROPERTY_MAIN_TEXTURE = "_MainTex";
    static constexpr const char* SCREENSHOT_LAYER = "Screenshot";

    enum class ePowerOfTwo { CLOSEST, HIGHER, NONE };

    CameraUtilityParams(Ref<Camera> screenshotCamera, std::string renderTextureName);

    Ref<Camera> ScreenshotCam;
    /// Receives a readable copy of the capture.
    std::shared_ptr<Texture2D> ConvertedTexture;
    std::string RenderTexName;
    /// Shows the capture.
    Ref<Renderer> TargetRenderer;
    /// When set, the renderers under it are captured.
    Ref<SceneObject> RootObject;
    std::vector<Ref<Renderer>> Renderers;
    std::optional<int> Layer;
    float ResultMultiplier = 1;
    float BoundsMultiplier = 1;
    eRenderTextureFormat RenderTexFormat = eRenderTextureFormat::ARGB32;
    std::string RenderTexProperty = SHADER_PROPERTY_MAIN_TEXTURE;
    std::optional<Vector3> BoundsCentre;
    /// Moves the captured renderers for the capture only.
    std::optional<Vector3> ScreenshotOffset;
    std::optional<Bounds> ForcedBounds;
    ePowerOfTwo PowerOfTwo = ePowerOfTwo::CLOSEST;
    bool IsPooled = false;

    bool Initialize();
    void SetRendererLayers();
    void ResetRendererLayers();

private:
    std::vector<std::pair<Ref<SceneObject>, int>> m_LayerDictionary;
};

/// Render textures by size and format, with a pool of released ones kept for a while within a pixel limit, and
/// captures of renderers into them.
namespace CameraUtilities {

constexpr const char* DEBUG_TAG = "CameraUtilities";
constexpr const char* SHADER_PROPERTY_MAIN_TEXTURE = "_MainTex";
constexpr const char* RT_FORMAT = "RenderTexture_{0}";
/// Pixels, summed over the released textures that the pool keeps.
constexpr long long MAX_POOLED_RT_SIZE = 12582912;

using Slot = std::shared_ptr<RenderTexture>;
using ePowerOfTwo = CameraUtilityParams::ePowerOfTwo;

/// A slot that holds a texture of that size and format keeps it (its depth buffer is not compared).
void AssignRenderTexture(Slot& texture, const std::string& label, int width, int height, int depthBuffer,
                         eRenderTextureFormat format, bool isPooled);
/// Back to the pool if it came from it; the slot is emptied.
void ReleaseRenderTexture(Slot& texture);
void TakeScreenshot(Slot& texture, CameraUtilityParams& parameters);

Bounds GetBounds(const std::vector<Ref<Renderer>>& renderers, std::optional<Vector3> centre = {});
void SetRenderTexture(Slot& texture, const Bounds& bounds, ePowerOfTwo powerOfTwo, const std::string& label,
                      eRenderTextureFormat format, bool isPooled);
void SetTextureToRenderer(const Slot& texture, const Ref<Renderer>& renderer, const std::string& property);
void SetupCamera(Camera& camera, const Bounds& bounds, float boundsMultiplier);
void SetupRenderer(const Camera& camera, const Ref<Renderer>& renderer, const Bounds& bounds, float multiplier);
void ConvertTexture(RenderTexture& source, Texture2D& destination);

/// For looking in: the released textures, oldest first, and how many pooled ones are handed out.
size_t GetPooledCount();
size_t GetInUseCount();
/// 300 s, in ticks of 100 ns.
constexpr std::int64_t MAX_LIFETIME = 3'000'000'000;

}

}
