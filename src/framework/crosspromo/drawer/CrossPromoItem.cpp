/*
 * Turns a tap on a tray icon into an opened store page. A tap raises ButtonFired and sends
 * telemetry, then either opens the store directly or shows the gate, whose success handler opens
 * it. The app code comes from the scroll item the icon is linked to, while the store key is set
 * separately through SetStore. Configuration, location and the suppression flag are read from
 * CrossPromoDrawer at the moment of the tap. CrossPromoScrollData chooses which items belong in
 * the tray's list.
 */
#include "framework/crosspromo/drawer/CrossPromoItem.h"

#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/crosspromo/drawer/CrossPromoController.h"
#include "framework/crosspromo/drawer/CrossPromoDrawer.h"
#include "framework/crosspromo/network/DrawerUserActivity.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"

namespace Kelto::CrossPromo {

REGISTER_TYPE(CrossPromoItem, Component);
REGISTER_TYPE(CrossPromoScrollData, ScrollData);

using Kelto::AgeGateTelemetry;
using Activity = KeltoNetwork::DrawerUserActivity;

void CrossPromoItem::Describe(Fields<CrossPromoItem>& fields) {
    fields.Optional("button", &CrossPromoItem::m_Button);
    fields.Optional("image", &CrossPromoItem::m_Image);
    fields.Optional("highlight", &CrossPromoItem::m_Highlight);
}

int CrossPromoItem::GetScreenScale() {
    const auto display = FindDevice<IDisplay>();
    const float dpi = display ? display->GetDensityDpi() : 0;
    // The quotient is rounded down and then held at 1 or more: 326 dpi gives 2, while 100 dpi
    // gives 0, which becomes 1.
    return dpi > 0 ? std::max(1, Math::FloorToInt(dpi / 132)) : 1;
}

void CrossPromoItem::WhenCreated() {
    if (m_Button) m_Button->ButtonFiredResponse.Add(this, &CrossPromoItem::OnButtonFired);
    // An item made hidden wakes only once the tray has moved it into one of its containers, maybe before that
    // container knows which item it holds: the link given by the controller that made it stands.
    if (m_ParentScrollDataItem) return;
    const Ref<SceneObject> parent = GetObject().GetParent();
    if (!parent) return;
    // The parent itself is tried first, then its container. With neither, the link stays null, and
    // an accepted tap raises ButtonFired with an empty code and goes no further.
    m_ParentScrollDataItem = parent->GetComponent<UI::Scrollers::ScrollDataItem>();
    if (m_ParentScrollDataItem) return;
    if (const auto container = parent->GetComponent<UI::Scrollers::ItemContainer>())
        m_ParentScrollDataItem = container->GetScrollDataItem();
}

void CrossPromoItem::WhenDestroyed() {
    if (m_Button) m_Button->ButtonFiredResponse.Remove(this, &CrossPromoItem::OnButtonFired);
    ButtonFired.Clear();
}

void CrossPromoItem::SetTextures(std::shared_ptr<Texture2D> icon, std::shared_ptr<Texture2D> mask,
                                 std::shared_ptr<Texture2D> highlight) {
    // Both are stored even without a renderer, because the gate uses them later. A null icon is
    // stored too: HasIcon then answers false, and taps are ignored while
    // DisableAppButtonUntilLoaded is set. The materials keep their former textures when null is
    // passed.
    _ageGateImage = icon;
    _ageGateMask = mask;
    if (m_Image) {
        const auto& material = m_Image->GetMaterial();
        if (material && icon) material->SetTexture("_MainTex", icon);
        if (material && mask) material->SetTexture("_SrcTex", mask);
    }
    if (m_Highlight && highlight)
        if (const auto& material = m_Highlight->GetMaterial()) {
            material->SetTexture("_MainTex", highlight);
            // The template keeps the ring clear until there is a picture to draw.
            material->SetColor(Color::White());
        }
}

void CrossPromoItem::OnButtonFired() {
    if (CrossPromoDrawer::IsInstanceNull()) return;
    const Ref<CrossPromoDrawer> drawer = CrossPromoDrawer::Instance();
    const auto config = drawer->GetConfiguration();
    if (config && config->DisableAppButtonUntilLoaded && !_ageGateImage) return;

    const std::string appCode = m_ParentScrollDataItem ? m_ParentScrollDataItem->GetItemID() : "";
    // Raised before the next check, so listeners hear of the tap even when there is no link or no
    // configuration to go on with.
    ButtonFired(appCode);
    if (!m_ParentScrollDataItem || !config) return;

    CrossPromoAppData* app = config->Item(appCode);
    // An app whose icon path is still empty has its creative calculated now, because the path is
    // read again just below for telemetry and the gate.
    if (app && app->GetTrayIconImagePath().value_or("").empty()) app->CalculateWeightedCreative();
    const std::string iconPath = app ? app->GetTrayIconImagePath().value_or("") : "";
    // The name is the part before the first underscore: "abc_icon.png" gives "abc". Without an
    // underscore, find returns npos and substr keeps the whole path.
    Activity::AddTelemetry(Activity::Keys::AppName, iconPath.substr(0, iconPath.find('_')));
    Activity::AddTelemetry(Activity::Keys::AppNameDetails, iconPath);
    KeltoTelemetry::LogEvent("TapIconCrossPromoDrawer", {{"app", appCode}});
    Activity::IconTapped(appCode, iconPath);

    if (!config->ShowAgeGate || drawer->GetSuppressExitGate()) {
        OpenProductPage(eStoreLoadType::OPEN_STORE);
        return;
    }

    const std::string location = drawer->GetCurrentLocationName();
    AgeGates::AgeGateBuilder builder;
    builder.ChallengeType = AgeGates::AgeGateChallengeType::ExitShapeImage;
    builder.Succeeded.Add(this, &CrossPromoItem::OnGateSucceeded);
    builder.Closed.Add(this, &CrossPromoItem::OnGateClosed);
    // The gate shows the icon cut by the drawer's mask; it reads both as plain textures.
    if (config->ShowAgeGateImage) {
        builder.ChallengeParameters["IMAGE_SHAPE_GATE"] = std::shared_ptr<Texture>(_ageGateImage);
        if (_ageGateMask) builder.ChallengeParameters["MASK_SHAPE_GATE"] = std::shared_ptr<Texture>(_ageGateMask);
    }
    builder.ChallengeParameters["MESSAGE_DISPLAY_DELAY_DURATION"] = config->AgeGateMessageDisplayDelay;
    builder.ChallengeParameters["APP_NAME"] = app ? app->GetAppFullTitle().value_or("") : std::string();
    builder.FlowParameters[AgeGates::AgeGateFlow::FlowParameterKeys::FiringLocation] = location;

    // The properties are added before OpenExitGate so that they are in place when the opening is
    // reported. The timing begun here ends in OnGateClosed.
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::EntryPoint, "Drawer");
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::EntryPointDetails, location);
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::CreativeName, iconPath);
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::AppName, appCode);
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::HubType, "Drawer");
    m_GateDuration.Begin();
    AgeGateTelemetry::OpenExitGate();
    builder.ShowAgeGate();
}

void CrossPromoItem::OnGateSucceeded() {
    // The flag is set after this opening, so it spares later taps the gate, until Disable clears
    // it.
    OpenProductPage(eStoreLoadType::OPEN_STORE);
    if (!CrossPromoDrawer::IsInstanceNull()) CrossPromoDrawer::Instance()->ShouldSuppressExitGate();
}

void CrossPromoItem::OnGateClosed(AgeGates::AgeGateChallengeResult result) {
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::CloseReason, Strings::ToUpper(EnumName(result)));
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::Duration, Strings::ToText(m_GateDuration.End()));
    AgeGateTelemetry::CloseExitGate();
}

void CrossPromoItem::OpenProductPage(eStoreLoadType loadType) {
    // The distributor is handed this map's address; as a member it stays alive after the call
    // returns. Clearing it keeps out the values of an earlier opening.
    _storeParameters.clear();
    const auto& user = KeltoNetwork::KeltoNetworkService::GetUser();
    const std::string location =
        CrossPromoDrawer::IsInstanceNull() ? std::string() : CrossPromoDrawer::Instance()->GetCurrentLocationName();
    // With prefix "P", tiers "A" and "B" and location "Menu" the token is "P_A_B_Ico_Dra_Menu".
    // Without a user the tiers are empty but their separators stay, giving "P___Ico_Dra_Menu", so
    // the fields keep their places.
    const std::string token = fmt::format(
        "{0}_{1}_{2}_{3}_{4}", KeltoNetwork::KeltoNetworkService::GetCampaignTokenPrefix(),
        user ? user->GetPlayerTierByLocale() : "", user ? user->GetPlayerSpendingTier() : "", "Ico_Dra", location);
    _storeParameters["utm_campaign"] = token;
    _storeParameters["utm_medium"] = "Ico";
    _storeParameters["utm_source"] = "Drawer";
    // A preload does not open the page for the player yet, so neither PromptStore nor
    // OpenKNPromptDrawer is called for it.
    if (loadType != eStoreLoadType::PRELOAD_STORE) Activity::PromptStore(token);

    const auto& distributor = KeltoNetwork::KeltoNetworkService::GetDistributor();
    // An empty key goes on as nullopt, which tells the distributor that no key was set.
    const std::optional<std::string> storeKey =
        m_StoreKey.empty() ? std::nullopt : std::optional<std::string>(m_StoreKey);
    switch (loadType) {
    case eStoreLoadType::OPEN_STORE:
        Activity::OpenKNPromptDrawer();
        if (distributor) distributor->OpenProductPage(storeKey, &_storeParameters);
        break;
    case eStoreLoadType::OPEN_PRELOADED_STORE:
        Activity::OpenKNPromptDrawer();
        if (distributor) distributor->OpenPreloadedProductPage(storeKey, &_storeParameters);
        break;
    case eStoreLoadType::PRELOAD_STORE:
        if (distributor) distributor->PreloadProductPage(storeKey, &_storeParameters);
        break;
    }
}

void CrossPromoScrollData::Describe(Fields<CrossPromoScrollData>&) {}

void CrossPromoScrollData::RefreshComponentList() {
    // Emptied before the early returns, so that without a drawer or a configuration the list is
    // empty and not stale.
    ComponentList.clear();
    if (CrossPromoDrawer::IsInstanceNull()) return;
    const auto config = CrossPromoDrawer::Instance()->GetConfiguration();
    if (!config) return;
    const auto consider = [&](const Ref<SceneObject>& object) {
        const auto item = object->GetComponent<UI::Scrollers::ScrollDataItem>();
        if (item && item->IsEnabled() && config->Item(item->GetItemID())) ComponentList.push_back(item);
    };
    // The object itself comes first, without the active check its children get. Then come its
    // direct children; deeper descendants are not visited.
    consider(GetObject());
    for (const Ref<SceneObject>& child : GetObject().GetChildren())
        if (child->IsActiveInHierarchy()) consider(child);
}

}
