/*
 * Covers a load with a frozen picture of the game. In render-texture mode an extra camera copies
 * one frame into a texture and paints it over the following frames until Hide. In camera mode the
 * enabled cameras are switched off once the screen is shown, and OnHidden switches them on again.
 */
#include "framework/flow/loading/ScreenBufferLoadingScreen.h"

#include "engine/render/Painter.h"
#include "framework/foundation/time/DelayCall.h"

namespace Kelto::Flow {

REGISTER_TYPE(ScreenBufferLoadingScreen, LoadingScreen);

void ScreenBufferLoadingScreen::Describe(Fields<ScreenBufferLoadingScreen>& fields) {
    fields.Optional("mode", &ScreenBufferLoadingScreen::CurrentMode);
    fields.Optional("textureFormat", &ScreenBufferLoadingScreen::TextureFormat);
    fields.Optional("textureSize", &ScreenBufferLoadingScreen::TextureSize);
}

void ScreenBufferLoadingScreen::WhenCreated() {
    constexpr float AFTER_ALL_CAMERAS = 100;
    // The object stays alive and active after hiding, so the camera added to it below can serve
    // the next Show.
    DestroyOnHidden = DeactivateAfterLoading = false;
    if (CurrentMode != LoadingScreenMode::RenderTexture) return;

    m_RenderTexture = std::make_shared<RenderTexture>(TextureSize.x, TextureSize.y, 0, TextureFormat);
    m_Camera = GetObject().AddComponent<Camera>();
    m_Camera->SetClearFlags(eClearFlags::NOTHING);
    m_Camera->SetDepth(AFTER_ALL_CAMERAS);
    m_Camera->SetCullingMask(LayerMask::Nothing());
    m_Camera->SetEnabled(false);
}

void ScreenBufferLoadingScreen::Show(Callback<> show, const FlowParameters& flowParameters) {
    // Set here because the base Show, which also sets it, runs a frame later; the flow would
    // otherwise see an idle screen in between.
    SetBusy(true);
    m_IsRenderingToTexture = true;
    if (m_Camera) m_Camera->SetEnabled(true);
    DelayCall::ByOneFrame({this, [=, this] { LoadingScreen::Show(show, flowParameters); }});
}

void ScreenBufferLoadingScreen::WhenImageRendered(const std::shared_ptr<RenderTexture>& source,
                                                  RenderTexture& destination) {
    // Only the first image after Show is captured, and it also goes to the destination unchanged.
    // Later images are replaced by the stored one; without a texture the source passes through.
    const bool isCapturing = std::exchange(m_IsRenderingToTexture, false);
    if (isCapturing && m_RenderTexture) Blit(source, *m_RenderTexture);
    Blit(isCapturing || !m_RenderTexture ? source : m_RenderTexture, destination);
}

void ScreenBufferLoadingScreen::OnShown() {
    LoadingScreen::OnShown();
    if (CurrentMode != LoadingScreenMode::Camera) return;
    for (const Ref<Camera>& camera : Camera::GetAllEnabled()) {
        // The clear flags are saved before they are overwritten below, so that OnHidden can put
        // them back.
        m_FrozenCameras.emplace_back(camera, camera->GetClearFlags());
        camera->SetEnabled(false);
        camera->SetClearFlags(eClearFlags::NOTHING);
        camera->Render();
    }
}

void ScreenBufferLoadingScreen::Hide(Callback<> hide) {
    if (m_Camera) m_Camera->SetEnabled(false);
    LoadingScreen::Hide(std::move(hide));
}

void ScreenBufferLoadingScreen::OnHidden() {
    LoadingScreen::OnHidden();
    for (const auto& [camera, clearFlags] : std::exchange(m_FrozenCameras, {})) {
        // A camera may have been destroyed during the load.
        if (!camera) continue;
        camera->Render();
        camera->SetClearFlags(clearFlags);
        camera->SetEnabled(true);
    }
}

}
