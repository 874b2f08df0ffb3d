#pragma once

#include "engine/scene/Component.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonConfiguration.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonService.h"

namespace Engine {
class Collider;
class Material;
class Renderer;
class Texture;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::KeltoNetwork::Hub::Button {

class KeltoNetworkHubButtonUIEffect;
class KeltoNetworkHubButtonUIPanel;

/// The two kinds of animation that a location can ask for; both play a simple one.
enum class eAnimationType { Simple = 0, Complex = 1 };
ENUM_NAMES(eAnimationType, Simple, Complex)

/// The corner button that slides in and keeps showing the icons of the maker's other apps, one after the other.
class KeltoNetworkHubButton : public Component {
public:
    using Status = KeltoNetworkHubButtonService::KeltoNetworkHubButtonStatus;

    static constexpr const char* AppPositionSaveKey = "KeltoNetworkHubButtonAppPosition";

    static void Describe(Fields<KeltoNetworkHubButton>& fields);

    /// Whole pixels per 132 dpi; 1 on a screen that reports none.
    static int GetScreenScale();
    static Vector3 GetButtonResolution();
    /// Puts each given texture in its slot, dropping the one it replaces.
    static void SetTextures(Material* material, std::shared_ptr<Texture> texture, std::shared_ptr<Texture> mask,
                            std::shared_ptr<Texture> outline);
    /// The invariant reading first, then the device's; none when neither reads a number.
    static std::optional<float> ParseFloat(const std::string& text);
    static Routine WaitForSeconds(float duration, bool isRealtime);

    /// The icon position, shared by every hub button of the run.
    static int GetCurrentImageIndex() { return m_CurrentImageIndex; }
    static void SetCurrentImageIndex(int index) { m_CurrentImageIndex = index; }

    const std::string& GetLocationName() const { return m_LocationName; }
    bool IsVisible() const { return m_IsVisible; }
    void SetIsVisible(bool isVisible);
    bool IsAnimating() const { return m_IsAnimating; }
    bool IsInitialWaitDone() const { return m_InitialWaitDone; }
    Ref<UI::Components::UIButton> GetButton() const { return m_Button; }
    Ref<Collider> GetButtonCollider() const { return m_ButtonCollider; }
    Ref<KeltoNetworkHubButtonUIPanel> GetKeltoNetworkHubButtonUIPanel() const { return m_KeltoNetworkHubButtonUIPanel; }
    Ref<KeltoNetworkHubButtonUIEffect> GetKeltoNetworkHubButtonUIEffect() const {
        return m_KeltoNetworkHubButtonUIEffect;
    }
    KeltoNetworkHubButtonService& GetKeltoNetworkHubButtonService() { return m_KeltoNetworkHubButtonService; }
    Status GetCurrentStatus() const { return m_KeltoNetworkHubButtonService.GetCurrentStatus(); }
    const KeltoNetworkHubButtonConfig::LocationEntry& GetLocationEntry() const { return m_LocationEntry; }

    virtual float GetButtonColliderWidth() const;
    virtual std::shared_ptr<Material> GetButtonRendererMaterial() const;
    virtual void AssignRenderer();
    virtual void RefreshRenderer() {}

    void InitializeButton(const KeltoNetworkHubButtonConfig::LocationEntry& entry, const std::string& location);
    void ShowButton();
    void Show();
    void Hide();
    void HideImmediately();
    void CleanUp();
    void SetCurrentStatus(Status status);
    std::string GetCurrentImage() const;
    bool CanShowButton(int appIconIndex) const;
    int LoadedImageSetIndex() const;
    void SetNextImageIndex();
    void LoadCycleSettings();
    void SaveCycleSettings();
    void StartAnimation();

protected:
    void WhenDestroyed() override;

    Ref<UI::Components::UIButton> m_Button;
    Ref<Renderer> m_ButtonRenderer;

private:
    Routine WaitAndFlipImage();
    void RestartCycle();
    static const std::vector<std::string>* GetApps();

    KeltoNetworkHubButtonService m_KeltoNetworkHubButtonService;
    Ref<Collider> m_ButtonCollider;
    Ref<KeltoNetworkHubButtonUIPanel> m_KeltoNetworkHubButtonUIPanel;
    Ref<KeltoNetworkHubButtonUIEffect> m_KeltoNetworkHubButtonUIEffect;
    std::string m_LocationName;
    bool m_IsVisible = true;
    bool m_IsAnimating = false;
    bool m_InitialWaitDone = false;
    KeltoNetworkHubButtonConfig::LocationEntry m_LocationEntry;
    KeltoNetworkHubCycle::eType m_CycleType = KeltoNetworkHubCycle::eType::NoCycle;

    static inline int m_CurrentImageIndex = 0;
};

}
