#pragma once

#include "engine/video/VideoPlayer.h"
#include "framework/foundation/Kelto.h"

#include <functional>

namespace Engine {
class RectTransform;
class SpriteRenderer;
}

namespace Kelto::Videos {

/// The six ways of fitting a picture of one size into a target of another.
struct ScalingMethods {
    using ScalingMethod = std::function<Vector2(Vector2 source, Vector2 target)>;

    /// None for a value that is no mode.
    static ScalingMethod GetMethod(VideoAspectMode aspectMode);
    static float GetAspectRatio(Vector2 size) { return size.x == 0 || size.y == 0 ? 0 : size.x / size.y; }
};

/// Where the picture of a video goes. Once the first frame is known, it takes the size that the video's aspect mode
/// gives it.
class VideoTarget : public Component {
public:
    static void Describe(Fields<VideoTarget>& fields);

    /// Raised when the settings change, so that the player draws on the target again.
    Event<VideoTarget&> Modified;

    /// The last applied.
    VideoAspectMode AspectRatio = VideoAspectMode::NoScaling;
    Vector2 Size{0};

    virtual VideoRenderTarget GetRenderMode() const = 0;
    virtual void Resize(Vector2 sourceSize, VideoAspectMode aspectRatio);
    virtual Vector2 GetTargetSize() const = 0;
    virtual void SetScaledSize(Vector2 size) = 0;

protected:
    void NotifyModified() { Modified(*this); }
};

/// Draws on a camera's far or near plane.
class CameraVideoTarget : public VideoTarget {
public:
    enum class CameraPlane { FarClip, NearClip };

    static void Describe(Fields<CameraVideoTarget>& fields);

    VideoRenderTarget GetRenderMode() const override;
    /// The interface camera when there is a camera manager, else the camera given.
    Ref<Camera> GetCamera() const;
    float GetTargetCameraAlpha() const { return _cameraAlpha; }
    /// From the camera given, which a resize changes.
    Vector2 GetTargetSize() const override;
    void SetScaledSize(Vector2 size) override;

private:
    Ref<Camera> _camera;
    float _cameraAlpha = 1;
    CameraPlane _cameraPlane = CameraPlane::FarClip;
};
ENUM_NAMES(CameraVideoTarget::CameraPlane, FarClip, NearClip)

/// Draws into a texture property of a renderer's material.
class RendererVideoTarget : public VideoTarget {
public:
    static void Describe(Fields<RendererVideoTarget>& fields);

    VideoRenderTarget GetRenderMode() const override { return VideoRenderTarget::Material; }
    Ref<Engine::Renderer> GetTargetMaterialRenderer() const { return Renderer; }
    const std::string& GetTargetMaterialProperty() const { return _propertyName; }
    void SetTargetMaterialProperty(std::string name) { _propertyName = std::move(name); }

protected:
    Ref<Engine::Renderer> Renderer;

private:
    std::string _propertyName = "_MainTex";
};

/// Scales the renderer's object to the picture.
class MeshRendererVideoTarget : public RendererVideoTarget {
public:
    static void Describe(Fields<MeshRendererVideoTarget>& fields);

    Vector2 GetTargetSize() const override;
    void SetScaledSize(Vector2 size) override;

protected:
    void WhenCreated() override;

private:
    Ref<SceneObject> _transform;
};

/// Draws on a sprite renderer inside a screen-space rectangle, which stays invisible, scaled to nothing, until the
/// first frame is known. The sprite only gives the quad: the picture goes into the material.
class SpriteRendererVideoTarget : public RendererVideoTarget {
public:
    static void Describe(Fields<SpriteRendererVideoTarget>& fields);

    /// The size of the rectangle.
    Vector2 GetTargetSize() const override;
    void SetScaledSize(Vector2 size) override;

protected:
    void WhenCreated() override;

private:
    Ref<Engine::RectTransform> _rectTransform;
    Ref<Engine::SpriteRenderer> _spriteRenderer;
};

/// Draws into a render texture, which a resize replaces with one of the video's fitted size.
class RenderTextureVideoTarget : public VideoTarget {
public:
    static void Describe(Fields<RenderTextureVideoTarget>& fields);

    VideoRenderTarget GetRenderMode() const override { return VideoRenderTarget::Texture; }
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return _texture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    Vector2 GetTargetSize() const override;
    void SetScaledSize(Vector2 size) override;

private:
    std::shared_ptr<RenderTexture> _texture;
};

}
