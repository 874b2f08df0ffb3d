#pragma once

#include "framework/ui/components/buttons/UIButton.h"

namespace Engine {
class Texture;
}

namespace Kelto::Baking {

/// A button that stands for one appliance, and shows its icon through a mask.
class ApplianceButton : public UIButton {
public:
    static constexpr Color SELECTED_COLOR{0.5f, 0.5f, 0.5f, 1};

    static void Describe(Fields<ApplianceButton>& fields);

    const std::string& GetApplianceName() const { return m_ApplianceName; }
    /// The icon's atlas has a sprite of that name.
    virtual void Init(const std::string& applianceType);
    virtual void SetSelected(bool selected);
    void OnButtonFire() override;

protected:
    virtual void SetMask();
    /// Scales the icon so that its picture's larger side is at most the icon's size.
    void FitIcon();
    void MaskSprite(const KeltoSprite& sprite, Ref<SceneObject> anchor) const;

    std::string m_ApplianceName;
    Ref<KeltoSprite> m_ApplianceIcon;
    std::shared_ptr<Texture> m_MaskTexture;
    Ref<SceneObject> m_MaskAnchor;
    std::string m_MaskName = "Kelto Studios/World Space Mask";
    Vector3 m_ButtonDownScale{1};
    Vector3 m_ButtonUpScale{1};
    bool m_isScalableOnSelection = false;
    /// The largest side of the icon's picture, in the button's units, that stands inside its plate.
    float m_IconSize = 160;
};

}
