#pragma once

#include "engine/render/Camera.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/RenderTexture.h"
#include "framework/flow/loading/LoadingScreen.h"

namespace Kelto::Flow {

enum class LoadingScreenMode {
    Camera,        ///< Switches the cameras off, so that their last picture stays.
    RenderTexture, ///< Keeps a copy of the picture, and shows it over whatever they draw.
};
ENUM_NAMES(LoadingScreenMode, Camera, RenderTexture)

/// Freezes the last frame while the scene under it changes.
class ScreenBufferLoadingScreen : public LoadingScreen, public IImageEffect {
public:
    static void Describe(Fields<ScreenBufferLoadingScreen>& fields);

    // These count when the screen is created.
    LoadingScreenMode CurrentMode = LoadingScreenMode::Camera;
    eRenderTextureFormat TextureFormat = eRenderTextureFormat::ARGB32;
    Vector2Int TextureSize{1024, 1024};

    void Show(Callback<> show, const FlowParameters& flowParameters) override;
    void Hide(Callback<> hide) override;
    void WhenImageRendered(const std::shared_ptr<RenderTexture>& source, RenderTexture& destination) override;

protected:
    void WhenCreated() override;
    void OnShown() override;
    void OnHidden() override;

private:
    bool m_IsRenderingToTexture = false;
    Ref<Camera> m_Camera;
    std::shared_ptr<RenderTexture> m_RenderTexture;
    std::vector<std::pair<Ref<Camera>, eClearFlags>> m_FrozenCameras;
};

}
