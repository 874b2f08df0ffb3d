#pragma once

#include "framework/crosspromo/network/AppDistributor.h"
#include "framework/telemetry/time/DurationTracker.h"
#include "framework/ui/components/scrollers/ScrollData.h"

namespace Engine {
class Renderer;
class Texture2D;
}

namespace Kelto::AgeGates {
enum class AgeGateChallengeResult;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::CrossPromo {

/// One app's icon in the drawer's tray. A tap asks a grown-up through the parental gate, unless the drawer is told to
/// skip it, and then opens the app's store page with the drawer's campaign values.
class CrossPromoItem : public Component {
public:
    enum class eStoreLoadType { OPEN_STORE = 0, OPEN_PRELOADED_STORE = 1, PRELOAD_STORE = 2 };

    static void Describe(Fields<CrossPromoItem>& fields);
    /// The whole multiple of the reference density; 1 without a display.
    static int GetScreenScale();

    /// The app code, at every accepted tap.
    Event<const std::string&> ButtonFired;

    void SetTextures(std::shared_ptr<Texture2D> icon, std::shared_ptr<Texture2D> mask,
                     std::shared_ptr<Texture2D> highlight);
    void SetStore(std::string storeKey) { m_StoreKey = std::move(storeKey); }
    const std::string& GetStore() const { return m_StoreKey; }
    void OpenProductPage(eStoreLoadType loadType);

    Ref<UI::Components::UIButton> GetButton() const { return m_Button; }
    void SetButton(Ref<UI::Components::UIButton> button) { m_Button = button; }
    Ref<UI::Scrollers::ScrollDataItem> GetParentScrollDataItem() const { return m_ParentScrollDataItem; }
    void SetParentScrollDataItem(Ref<UI::Scrollers::ScrollDataItem> item) { m_ParentScrollDataItem = item; }
    const KeltoNetwork::StoreParameters& GetStoreParameters() const { return _storeParameters; }
    bool HasIcon() const { return _ageGateImage != nullptr; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnButtonFired();
    void OnGateSucceeded();
    void OnGateClosed(AgeGates::AgeGateChallengeResult result);

    Ref<UI::Components::UIButton> m_Button;
    Ref<Renderer> m_Image;
    Ref<Renderer> m_Highlight;
    Ref<UI::Scrollers::ScrollDataItem> m_ParentScrollDataItem;
    KeltoNetwork::StoreParameters _storeParameters;
    std::shared_ptr<Texture2D> _ageGateImage;
    std::shared_ptr<Texture2D> _ageGateMask;
    std::string m_StoreKey;
    Downloads::DurationTracker m_GateDuration;
};

ENUM_NAMES(CrossPromoItem::eStoreLoadType, OPEN_STORE, OPEN_PRELOADED_STORE, PRELOAD_STORE)

/// The tray's item list: the enabled items whose app the drawer lists, in the order of the objects.
class CrossPromoScrollData : public UI::Scrollers::ScrollData {
public:
    static void Describe(Fields<CrossPromoScrollData>& fields);

    void RefreshComponentList() override;

protected:
    void UnhighlightData(Ref<UI::Scrollers::ScrollDataItem>) override {}
};

}
