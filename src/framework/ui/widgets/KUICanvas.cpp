/*
 * Gives a screen's canvas its camera once, at creation, then puts its render mode and depth back
 * each time it is enabled. Where the canvas, group or camera a call needs is missing, it does
 * nothing.
 */
#include "framework/ui/widgets/KUICanvas.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::UI {

REGISTER_TYPE(KUICanvas, Component);

void KUICanvas::Describe(Fields<KUICanvas>& fields) {
    fields.Optional("renderModeOnEnable", &KUICanvas::_renderModeOnEnable);
    fields.Optional("renderCamera", &KUICanvas::_renderCamera);
}

bool KUICanvas::IsTouchable() const { return !_canvasGroup || _canvasGroup->IsBlockingRaycasts(); }

void KUICanvas::SetIsTouchable(bool isTouchable) {
    if (_canvasGroup) _canvasGroup->SetBlockingRaycasts(isTouchable);
}

Ref<Camera> KUICanvas::GetCamera() const {
    if (_renderCamera) return _renderCamera;
    if (CameraManager::IsInstanceNull()) return {};
    return CameraManager::Instance()->GetGUICamera();
}

void KUICanvas::SetDepth(float z) {
    Vector3 position = GetObject().GetLocalPosition();
    position.z = z;
    GetObject().SetLocalPosition(position);
}

// Only the canvas's own camera is destroyed, never the shared one `GetCamera` falls back to.
void KUICanvas::DestroyCamera() {
    if (_renderCamera) _renderCamera->GetObject().Destroy();
}

void KUICanvas::SetRenderMode(eRenderMode mode) {
    if (_canvas) _canvas->SetRenderMode(mode);
}

void KUICanvas::WhenCreated() {
    _canvas = GetComponent<UiCanvas>();
    _canvasGroup = GetComponent<CanvasGroup>();
    if (_canvas) _canvas->SetWorldCamera(GetCamera());
}

// A mode or depth set in the meantime lasts only until the next enabling, which resets both.
void KUICanvas::WhenEnabled() {
    if (!_canvas) return;
    _canvas->SetRenderMode(_renderModeOnEnable);
    SetDepth(0);
}

}
