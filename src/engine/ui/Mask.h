#pragma once

#include "engine/ui/UiBehaviour.h"

#include <memory>

namespace Engine {

class Graphic;
class Material;
class RenderTexture;

/// Shows what lies below it only where the graphic on its object is opaque, and takes touches only there.
class Mask : public UiBehaviour {
public:
    static void Describe(Fields<Mask>& fields);

    /// Whether the graphic that shapes the mask is drawn too.
    bool IsShowingMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowingMaskGraphic(bool isShowing) { m_ShowMaskGraphic = isShowing; }
    Ref<Graphic> GetGraphic() const;
    /// Whether a point in world space lies where the mask lets things through.
    bool Lets(Vector3 worldPoint) const;

private:
    friend class UiCanvas;

    bool m_ShowMaskGraphic = true;
    /// What lies below it, drawn before it is cut.
    std::shared_ptr<RenderTexture> m_Picture;
    std::shared_ptr<Material> m_Material;
};

}
