/*
 * Fits a video's picture to the place where it is shown: a camera, a mesh, a sprite or a render
 * texture. Resize drives the work: it picks the scaling rule for the aspect mode, asks the
 * concrete target for its present size and hands the result back to it through SetScaledSize. A
 * target whose camera, object or texture is not set reports a size of 0 and ignores the new one.
 */
#include "framework/audio/video/output/VideoTarget.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::Videos {

REGISTER_TYPE(VideoTarget, Component);
REGISTER_TYPE(CameraVideoTarget, VideoTarget);
REGISTER_TYPE(RendererVideoTarget, VideoTarget);
REGISTER_TYPE(MeshRendererVideoTarget, RendererVideoTarget);
REGISTER_TYPE(SpriteRendererVideoTarget, RendererVideoTarget);
REGISTER_TYPE(RenderTextureVideoTarget, VideoTarget);

// Gives the rule for a mode, or null for a value outside the listed cases, which Resize tests for.
// The rules that divide by a side of the source need that side not to be 0.
ScalingMethods::ScalingMethod ScalingMethods::GetMethod(VideoAspectMode aspectMode) {
    switch (aspectMode) {
    case VideoAspectMode::NoScaling: return [](Vector2 source, Vector2) { return source; };
    case VideoAspectMode::FitVertically:
        // Takes the target's height and lets the width follow: 1920x1080 on a height of 540 gives
        // 960x540.
        return [](Vector2 source, Vector2 target) { return Vector2(source.x * target.y / source.y, target.y); };
    case VideoAspectMode::FitHorizontally:
        return [](Vector2 source, Vector2 target) { return Vector2(target.x, source.y * target.x / source.x); };
    case VideoAspectMode::FitInside:
        return [](Vector2 source, Vector2 target) {
            // The side that runs out of room first sets the scale: 1920x1080 in 1000x1000 compares
            // 1.78 with 1, takes 1000 / 1920 and gives 1000x562.5.
            const float scale = source.x / source.y > target.x / target.y ? target.x / source.x : target.y / source.y;
            return source * scale;
        };
    case VideoAspectMode::FitOutside:
        return [](Vector2 source, Vector2 target) {
            // Covers the whole target and lets one side run over: 1920x1080 on 1000x1000 gives
            // about 1778x1000. When the target is the wider shape, the height runs over instead.
            const float targetRatio = GetAspectRatio(target);
            const float sourceRatio = GetAspectRatio(source);
            if (targetRatio < sourceRatio) return Vector2(target.y * sourceRatio, target.y);
            return Vector2(target.y * targetRatio, target.y * targetRatio / sourceRatio);
        };
    case VideoAspectMode::Stretch: return [](Vector2, Vector2 target) { return target; };
    }
    return nullptr;
}

void VideoTarget::Describe(Fields<VideoTarget>& fields) {
    fields.Optional("aspectRatio", &VideoTarget::AspectRatio);
    fields.Optional("size", &VideoTarget::Size);
}

void VideoTarget::Resize(Vector2 sourceSize, VideoAspectMode aspectRatio) {
    // Both fields are set before the scaled size is applied, because that step can send a notice,
    // as the texture target does. Size keeps the source's size, not the scaled result.
    AspectRatio = aspectRatio;
    Size = sourceSize;
    if (const auto rule = ScalingMethods::GetMethod(aspectRatio)) SetScaledSize(rule(sourceSize, GetTargetSize()));
}

void CameraVideoTarget::Describe(Fields<CameraVideoTarget>& fields) {
    fields.Optional("camera", &CameraVideoTarget::_camera);
    fields.Optional("cameraAlpha", &CameraVideoTarget::_cameraAlpha);
    fields.Optional("cameraPlane", &CameraVideoTarget::_cameraPlane);
}

VideoRenderTarget CameraVideoTarget::GetRenderMode() const {
    return _cameraPlane == CameraPlane::NearClip ? VideoRenderTarget::NearPlane : VideoRenderTarget::FarPlane;
}

Ref<Camera> CameraVideoTarget::GetCamera() const {
    // The manager's GUI camera takes precedence, and the assigned one serves when there is no
    // manager.
    if (!CameraManager::IsInstanceNull()) return CameraManager::Instance()->GetGUICamera();
    return _camera;
}

Vector2 CameraVideoTarget::GetTargetSize() const {
    if (!_camera) return Vector2(0);
    return {2 * _camera->GetOrthographicSize(), _camera->GetOrthographicSize()};
}

void CameraVideoTarget::SetScaledSize(Vector2 size) {
    if (_camera) _camera->SetOrthographicSize(size.y);
}

void RendererVideoTarget::Describe(Fields<RendererVideoTarget>& fields) {
    fields.Optional("renderer", &RendererVideoTarget::Renderer);
    fields.Optional("propertyName", &RendererVideoTarget::_propertyName);
}

void MeshRendererVideoTarget::Describe(Fields<MeshRendererVideoTarget>&) {}

void MeshRendererVideoTarget::WhenCreated() {
    // The renderer has to be assigned by now, since its object is looked up just here; without it,
    // later resizing does nothing.
    if (Renderer) _transform = Renderer->GetObject();
}

Vector2 MeshRendererVideoTarget::GetTargetSize() const {
    if (!_transform) return Vector2(0);
    const Vector3 scale = _transform->GetLocalScale();
    return {scale.x, scale.y};
}

void MeshRendererVideoTarget::SetScaledSize(Vector2 size) {
    if (_transform) _transform->SetLocalScale({size.x, size.y, _transform->GetLocalScale().z});
}

void SpriteRendererVideoTarget::Describe(Fields<SpriteRendererVideoTarget>&) {}

void SpriteRendererVideoTarget::WhenCreated() {
    if (Renderer) {
        _rectTransform = Renderer->GetObject().GetComponent<RectTransform>();
        _spriteRenderer = Renderer.As<SpriteRenderer>();
    }
    // A scale of 0 keeps the object from showing until SetScaledSize gives it a size.
    if (_rectTransform) _rectTransform->GetObject().SetLocalScale(Vector3(0));
    if (_spriteRenderer) _spriteRenderer->SetSprite(Sprite::FromTexture(std::make_shared<Texture2D>(1, 1)));
}

Vector2 SpriteRendererVideoTarget::GetTargetSize() const {
    return _rectTransform ? _rectTransform->GetRect().GetSize() : Vector2(0);
}

void SpriteRendererVideoTarget::SetScaledSize(Vector2 size) {
    if (_rectTransform) _rectTransform->GetObject().SetLocalScale({size.x, size.y, 0});
}

void RenderTextureVideoTarget::Describe(Fields<RenderTextureVideoTarget>& fields) {
    fields.Optional("texture", &RenderTextureVideoTarget::_texture);
}

void RenderTextureVideoTarget::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    _texture = std::move(texture);
    NotifyModified();
}

Vector2 RenderTextureVideoTarget::GetTargetSize() const {
    if (!_texture) return Vector2(0);
    return {static_cast<float>(_texture->GetWidth()), static_cast<float>(_texture->GetHeight())};
}

void RenderTextureVideoTarget::SetScaledSize(Vector2 size) {
    if (!_texture) return;
    // The new texture takes over the old one's depth and format, and fractions are cut off, so
    // 562.5 becomes 562. Going through SetTargetTexture sends the notice that the texture was
    // exchanged.
    SetTargetTexture(std::make_shared<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y),
                                                     _texture->GetDepthBits(), _texture->GetFormat()));
}

}
