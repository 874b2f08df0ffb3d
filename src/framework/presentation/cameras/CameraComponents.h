#pragma once

#include "engine/render/Camera.h"
#include "engine/render/IImageEffect.h"
#include "framework/foundation/Kelto.h"

// The small components that sit beside a camera.

namespace Kelto {

/// Base of those that work on one camera: the one given, or else that of their own object.
class CameraCompanion : public Component {
public:
    static void Describe(Fields<CameraCompanion>& fields);

protected:
    Ref<Camera> GetCamera() const { return _camera ? _camera : GetComponent<Camera>(); }

private:
    Ref<Camera> _camera;
};

/// Lets touches be aimed through its camera.
class CameraSetup : public CameraCompanion {
public:
    static void Describe(Fields<CameraSetup>& fields);

    bool AddToTouchManager = false;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
};

/// Keeps its camera registered with the `CameraManager`, and so fitted to the screen.
class ManagedCamera : public CameraCompanion {
public:
    static void Describe(Fields<ManagedCamera>& fields);

    std::string CameraName;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

/// Puts its camera above all the registered ones whenever it is enabled.
class DepthModifier : public CameraCompanion {
protected:
    void WhenEnabled() override;
};

/// Shows a render texture in place of its camera's picture.
class CameraRenderTextureRenderer : public Component, public IImageEffect {
public:
    static void Describe(Fields<CameraRenderTextureRenderer>& fields);

    void SetRenderTexture(std::shared_ptr<RenderTexture> target) { _renderTexture = std::move(target); }
    void WhenImageRendered(const std::shared_ptr<RenderTexture>& source, RenderTexture& destination) override;

private:
    std::shared_ptr<RenderTexture> _renderTexture;
};

/// Only marks an object as meant for screens with a notch.
class iPhoneX : public Component {};

}
