/*
 * Corrects an object's scale once, on creation, for the shape of the GUI camera's view.
 */
#include "framework/ui/components/layout/ScaleToAspectRatio.h"

#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(ScaleToAspectRatio, Component);

void ScaleToAspectRatio::Describe(Fields<ScaleToAspectRatio>& fields) {
    fields.Optional("defaultResolution", &ScaleToAspectRatio::_defaultResolution);
}

void ScaleToAspectRatio::WhenCreated() {
    const Ref<Camera> camera = CameraManager::Instance()->GetGUICamera();
    if (!camera || _defaultResolution.y == 0) return;
    // For 1024 x 768 and a view of 16:9, k is 1.333 - 1.778 = -0.444, so the object grows by
    // 1.444.
    const float k = _defaultResolution.x / _defaultResolution.y - camera->GetAspect();
    GetObject().SetLocalScale(GetObject().GetLocalScale() * (1 - k));
}

}
