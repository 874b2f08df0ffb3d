#pragma once

#include "engine/ui/UiCanvas.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class CanvasGroup;
}

namespace Kelto::UI {

/// The canvas of a screen, which the screen makes touchable only while it has the focus.
class KUICanvas : public Component {
public:
    static void Describe(Fields<KUICanvas>& fields);

    /// Whether its canvas group lets touches through to it; always, without a group.
    bool IsTouchable() const;
    void SetIsTouchable(bool isTouchable);
    /// The one it was given, or else the interface camera.
    Ref<Camera> GetCamera() const;
    void SetDepth(float z);
    void DestroyCamera();
    void SetRenderMode(eRenderMode mode);
    Ref<UiCanvas> GetUiCanvas() const { return _canvas; }

protected:
    void WhenCreated() override;
    void WhenEnabled() override;

private:
    eRenderMode _renderModeOnEnable = eRenderMode::WORLD;
    Ref<Camera> _renderCamera;
    Ref<UiCanvas> _canvas;
    Ref<CanvasGroup> _canvasGroup;
};

}
