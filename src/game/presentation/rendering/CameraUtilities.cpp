/*
 * Captures a group of renderers into a render texture, and recycles such textures through a shared
 * pool. TakeScreenshot changes the renderers' layers and positions for a moment, measures them,
 * fits the camera and the target renderer to those bounds, renders, and then undoes the temporary
 * changes. Textures are handed out by AssignRenderTexture and come back through
 * ReleaseRenderTexture, which tells pooled ones by their pointer. Released textures wait for reuse
 * until they grow too old or the pool exceeds its pixel limit.
 */
#include "game/presentation/rendering/CameraUtilities.h"

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layers.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/time/UpdateRunner.h"

#include <bit>

namespace Doughvale::Utilities {

namespace {

struct RenderTextureContainer {
    std::shared_ptr<RenderTexture> RT;
    std::int64_t StartTicks = 0;

    bool IsMatch(int width, int height, int depthBuffer, eRenderTextureFormat format) const {
        return RT->GetWidth() == width && RT->GetHeight() == height && RT->GetDepthBits() == depthBuffer &&
               RT->GetFormat() == format;
    }

    /// An entry past its lifetime frees its texture.
    bool IsValid() const {
        if (Clock::UtcNow().GetTicks() - StartTicks <= CameraUtilities::MAX_LIFETIME) return true;
        RT->Release();
        return false;
    }
};

// Released is ordered oldest first, because entries are appended with the current time and erasing
// keeps their order. Update and ReleaseOldest both rely on this when they cut from the front.
// InUse holds bare pointers for recognition and does not keep a texture alive.
struct TexturePool {
    std::set<const RenderTexture*> InUse;
    std::vector<RenderTextureContainer> Released;

    TexturePool() {
        UpdateRunner::CreateInstance();
        UpdateRunner::UpdateCallback.Add(&TexturePool::Update);
    }

    static void Update();
    void ReleaseOldest();
};

// The pool is built on first use, which is also when its update callback is registered.
TexturePool& Pool() {
    static TexturePool pool;
    return pool;
}

void TexturePool::Update() {
    std::vector<RenderTextureContainer>& released = Pool().Released;
    size_t expired = 0;
    // Stops at the first entry still within its lifetime, since those behind it were released
    // later.
    while (expired < released.size() && !released[expired].IsValid())
        ++expired;
    released.erase(released.begin(), released.begin() + static_cast<std::ptrdiff_t>(expired));
}

void TexturePool::ReleaseOldest() {
    // The newest are kept: the limit is counted from the end.
    long long total = 0;
    size_t dropped = 0;
    for (size_t i = Released.size(); i-- > 0;) {
        const RenderTexture& texture = *Released[i].RT;
        total += static_cast<long long>(texture.GetWidth()) * texture.GetHeight();
        // The running total never shrinks, so once it passes the limit, that entry and all older
        // ones go. Three textures of 2048 by 2048 make exactly 12582912 pixels and stay; a fourth,
        // older one is dropped. A single texture above the limit empties the whole list, itself
        // included.
        if (total > CameraUtilities::MAX_POOLED_RT_SIZE) {
            Released[i].RT->Release();
            dropped = std::max(dropped, i + 1);
        }
    }
    Released.erase(Released.begin(), Released.begin() + static_cast<std::ptrdiff_t>(dropped));
}

int ToPowerOfTwo(int value, CameraUtilityParams::ePowerOfTwo mode) {
    using ePowerOfTwo = CameraUtilityParams::ePowerOfTwo;
    // Values below 1 pass unchanged, so that SetRenderTexture can still reject them; rounding up
    // would turn 0 into 1.
    if (mode == ePowerOfTwo::NONE || value < 1) return value;
    const unsigned v = static_cast<unsigned>(value);
    const unsigned higher = std::bit_ceil(v);
    if (mode == ePowerOfTwo::HIGHER) return static_cast<int>(higher);
    const unsigned lower = std::bit_floor(v);
    // For 800 the distances are 224 up and 288 down, giving 1024; for 600 they are 424 and 88,
    // giving 512. A tie such as 768 goes down to 512, and an exact power stays as it is.
    return static_cast<int>(higher - v < v - lower ? higher : lower);
}

}

// The capture's description

CameraUtilityParams::CameraUtilityParams(Ref<Camera> screenshotCamera, std::string renderTextureName)
    : ScreenshotCam(std::move(screenshotCamera)), RenderTexName(std::move(renderTextureName)) {
    const int layer = Layers::Find(SCREENSHOT_LAYER);
    // Without that layer in the project Layer stays empty, and SetRendererLayers then moves
    // nothing.
    if (layer != Layers::NONE) Layer = layer;
}

bool CameraUtilityParams::Initialize() {
    // A root object replaces any list the caller filled in; without one, that list is used.
    if (RootObject) Renderers = RootObject->GetComponentsInChildren<Renderer>();
    return !Renderers.empty();
}

void CameraUtilityParams::SetRendererLayers() {
    if (!Layer) return;
    m_LayerDictionary.clear();
    for (const Ref<Renderer>& renderer : Renderers) {
        if (!renderer) continue;
        const Ref<SceneObject> object = &renderer->GetObject();
        // An object with two renderers is recorded once. A second entry would hold the capture
        // layer as its original, and the reset would leave the object there.
        if (std::ranges::any_of(m_LayerDictionary, [&](const auto& entry) { return entry.first == object; })) continue;
        m_LayerDictionary.emplace_back(object, object->GetLayer());
        object->SetLayer(*Layer);
    }
}

void CameraUtilityParams::ResetRendererLayers() {
    for (const auto& [object, layer] : m_LayerDictionary)
        if (object) object->SetLayer(layer);
}

// Textures

void CameraUtilities::AssignRenderTexture(Slot& texture, const std::string& label, int width, int height,
                                          int depthBuffer, eRenderTextureFormat format, bool isPooled) {
    const std::string name = fmt::format(fmt::runtime(RT_FORMAT), label);
    if (texture) {
        if (texture->GetWidth() == width && texture->GetHeight() == height && texture->GetFormat() == format) {
            texture->SetName(name);
            return;
        }
        ReleaseRenderTexture(texture);
    }
    TexturePool& pool = Pool();
    if (isPooled) {
        const auto match = std::ranges::find_if(pool.Released, [&](const RenderTextureContainer& entry) {
            return entry.IsMatch(width, height, depthBuffer, format);
        });
        if (match != pool.Released.end()) {
            // The slot takes its share before the erase, which destroys the entry and invalidates
            // the iterator.
            texture = match->RT;
            pool.Released.erase(match);
        }
    }
    if (!texture) {
        texture = std::make_shared<RenderTexture>(width, height, depthBuffer, format);
        texture->Create();
    }
    texture->SetName(name);
    if (isPooled) pool.InUse.insert(texture.get());
}

void CameraUtilities::ReleaseRenderTexture(Slot& texture) {
    if (!texture) return;
    TexturePool& pool = Pool();
    if (pool.InUse.erase(texture.get()) > 0) {
        // Stamped now and appended, which keeps the list oldest first. The limit is applied at
        // once, so even this texture may be released right away.
        pool.Released.push_back({texture, Clock::UtcNow().GetTicks()});
        pool.ReleaseOldest();
    } else if (texture->IsCreated()) {
        texture->Release();
    }
    texture = nullptr;
}

size_t CameraUtilities::GetPooledCount() { return Pool().Released.size(); }

size_t CameraUtilities::GetInUseCount() { return Pool().InUse.size(); }

// Captures

Bounds CameraUtilities::GetBounds(const std::vector<Ref<Renderer>>& renderers, std::optional<Vector3> centre) {
    // Starts empty rather than from a default box, so that the origin is not drawn into the union.
    std::optional<Bounds> box;
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer) continue;
        if (box)
            box->Encapsulate(renderer->GetBounds());
        else
            box = renderer->GetBounds();
    }
    if (!box) return {};
    if (!centre) return *box;
    // Takes the farther side on each axis, so the box is symmetric about the centre and still
    // covers everything. For x from 0 to 4 and a centre at 1, the reach is 3 and the box spans -2
    // to 4.
    const Vector3 reach = glm::max(glm::abs(*centre - box->GetMin()), glm::abs(box->GetMax() - *centre));
    return {*centre, reach * 2.0f};
}

void CameraUtilities::SetRenderTexture(Slot& texture, const Bounds& bounds, ePowerOfTwo powerOfTwo,
                                       const std::string& label, eRenderTextureFormat format, bool isPooled) {
    // A filled slot is kept whatever its size, so it must be released first if the new bounds need
    // another one.
    if (texture) return;
    // One world unit becomes one pixel and fractions are cut off, so a side below 1 ends in the
    // error below. Bounds of 600 by 300 give 512 by 256 with CLOSEST.
    const int width = ToPowerOfTwo(static_cast<int>(bounds.Size.x), powerOfTwo);
    const int height = ToPowerOfTwo(static_cast<int>(bounds.Size.y), powerOfTwo);
    if (width < 1 || height < 1) {
        Log::Error("Width or Height of rendertexture is 0. Aborting.");
        return;
    }
    AssignRenderTexture(texture, label, width, height, 0, format, isPooled);
}

void CameraUtilities::SetTextureToRenderer(const Slot& texture, const Ref<Renderer>& renderer,
                                           const std::string& property) {
    if (!renderer) return;
    const std::shared_ptr<Material>& material = renderer->GetMaterial();
    if (!material) return;
    if (material->HasProperty(property))
        material->SetTexture(property, texture);
    else
        material->SetMainTexture(texture);
}

void CameraUtilities::SetupCamera(Camera& camera, const Bounds& bounds, float boundsMultiplier) {
    // The orthographic size is half the view's height: with a multiplier of 1, bounds of 600 by
    // 300 give a size of 150 and an aspect of 2. The camera keeps its own depth.
    camera.SetOrthographicSize(bounds.Size.y * 0.5f * boundsMultiplier);
    camera.SetAspect(bounds.Size.x / bounds.Size.y * boundsMultiplier);
    const Vector3 at = camera.GetObject().GetPosition();
    camera.GetObject().SetPosition({bounds.Center.x, bounds.Center.y, at.z});
}

void CameraUtilities::SetupRenderer(const Camera& camera, const Ref<Renderer>& renderer, const Bounds& bounds,
                                    float multiplier) {
    if (!renderer) return;
    SceneObject& object = renderer->GetObject();
    const Ref<SceneObject> parent = object.GetParent();
    // Cancels the parent's scale, read from y alone, so the parent is expected to be scaled
    // evenly. With a view 600 wide and a parent scale of 2, the local width is 300. The camera
    // must be set up first, as its size and aspect are read here.
    const float s = 1 / (parent ? parent->GetWorldScale().y : 1.0f);
    const float size = camera.GetOrthographicSize();
    object.SetLocalScale({2 * size * camera.GetAspect() * s * multiplier, 2 * size * s * multiplier, s * multiplier});
    const Vector3 at = object.GetPosition();
    object.SetPosition({bounds.Center.x, bounds.Center.y, at.z});
}

void CameraUtilities::ConvertTexture(RenderTexture& source, Texture2D& destination) {
    destination.Resize(source.GetWidth(), source.GetHeight(), eTextureFormat::ARGB32);
    destination.ReadPixels(source);
}

void CameraUtilities::TakeScreenshot(Slot& texture, CameraUtilityParams& parameters) {
    if (!parameters.Initialize()) {
        Vevazez::Log(DEBUG_TAG, "CameraUtilityParams failed to initialize.");
        return;
    }
    parameters.SetRendererLayers();
    const auto moveRenderers = [&](Vector3 offset) {
        for (const Ref<Renderer>& renderer : parameters.Renderers)
            if (renderer) renderer->GetObject().Move(offset);
    };
    if (parameters.ScreenshotOffset) moveRenderers(*parameters.ScreenshotOffset);
    // Measured after the move, so the camera looks at the shifted place. Forced bounds are taken
    // as given and must already allow for the offset.
    const Bounds bounds =
        parameters.ForcedBounds ? *parameters.ForcedBounds : GetBounds(parameters.Renderers, parameters.BoundsCentre);
    SetRenderTexture(texture, bounds, parameters.PowerOfTwo, parameters.RenderTexName, parameters.RenderTexFormat,
                     parameters.IsPooled);
    SetTextureToRenderer(texture, parameters.TargetRenderer, parameters.RenderTexProperty);
    // The layers and positions are already changed here, so this exit has to undo both.
    if (!texture || !parameters.ScreenshotCam) {
        if (parameters.ScreenshotOffset) moveRenderers(-*parameters.ScreenshotOffset);
        parameters.ResetRendererLayers();
        return;
    }
    Camera& camera = *parameters.ScreenshotCam;
    camera.SetTargetTexture(texture);
    SetupCamera(camera, bounds, parameters.BoundsMultiplier);
    SetupRenderer(camera, parameters.TargetRenderer, bounds, parameters.ResultMultiplier);
    camera.Render();
    // Detaches the texture so that later renders of this camera do not draw into it.
    camera.SetTargetTexture(nullptr);
    if (parameters.ScreenshotOffset) {
        moveRenderers(-*parameters.ScreenshotOffset);
        // The picture ends up over the place where the renderers stand.
        if (parameters.TargetRenderer) parameters.TargetRenderer->GetObject().Move(-*parameters.ScreenshotOffset);
    }
    parameters.ResetRendererLayers();
    if (parameters.ConvertedTexture) ConvertTexture(*texture, *parameters.ConvertedTexture);
}

}
