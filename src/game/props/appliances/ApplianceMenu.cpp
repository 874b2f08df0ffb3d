/*
 * Builds a row of buttons from the appliance names in the flow parameters, and triggers the
 * closing action with the chosen name when one of them fires. Each button is loaded, placed,
 * observed and given its name in turn, and its presses come back through OnNotify. The derived
 * menu adds a touch blocker, a raised speaker, a tap hint and a hop of the choices. It takes back
 * the listening and the raised speaker both on closing and on destruction.
 */
#include "game/props/appliances/ApplianceMenu.h"

#include "engine/platform/Screen.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/presentation/touch/TouchBlocker.h"
#include "framework/presentation/touch/TouchManager.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/voice/BakingVOController.h"

#include <algorithm>

namespace Kelto::Baking {

REGISTER_TYPE(ApplianceMenu, View);
REGISTER_TYPE(DoughvaleApplianceMenu, ApplianceMenu);

void ApplianceMenu::Describe(Fields<ApplianceMenu>& fields) {
    fields.Optional("offSet", &ApplianceMenu::m_OffSet);
    fields.Optional("offsetBetweenIcons", &ApplianceMenu::m_OffsetBetweenIcons);
    fields.Optional("buttonTemplateName", &ApplianceMenu::m_ButtonTemplateName);
    fields.Optional("buttonScale", &ApplianceMenu::m_ButtonScale);
    fields.Optional("applianceButtonOffset", &ApplianceMenu::m_ApplianceButtonOffset);
    fields.Optional("wideRowOffset", &ApplianceMenu::m_WideRowOffset);
    fields.Optional("phoneButtonScale", &ApplianceMenu::m_PhoneButtonScale);
    fields.Optional("phoneButtonOffset", &ApplianceMenu::m_PhoneButtonOffset);
    fields.Optional("updateOffsetOnPhone", &ApplianceMenu::m_UpdateOffsetOnPhone);
}

ApplianceMenu::eScreenRatio ApplianceMenu::GetScreenRatio() {
    const Vector2Int size = Screen::GetNativeSize();
    // A height of zero gives 0, which ends in the last case below.
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 0;
    // 1920 by 1080 gives 1.778 and passes here, as does anything wider. 1024 by 768 gives 1.333,
    // below both limits, and counts as 4:3.
    if (aspect >= 1.775f) return eScreenRatio::iPhone_16_9;
    if (aspect >= 1.5f) return eScreenRatio::iPhone_3_2;
    return eScreenRatio::iPad_4_3;
}

void ApplianceMenu::OnViewLoaded(const FlowParameters& parameters) {
    View::OnViewLoaded(parameters);
    const auto found = parameters.find(APPLIANCE_LIST_KEY);
    const auto* appliances =
        found == parameters.end() ? nullptr : std::any_cast<std::vector<std::string>>(&found->second);
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // a list stored as anything but a vector of strings is reported like a missing one.
    if (appliances)
        InitApplianceMenu(*appliances);
    else
        Log::Error("No Appliance List specified");
    RecipeHooks::PausePanelRequested(false);
}

void ApplianceMenu::InitApplianceMenu(const std::vector<std::string>& appliances) {
    if (appliances.size() < 2) {
        Log::Error("Appliance Menu shouldnt be loaded if the number of appliances is under 2");
        return;
    }
    LoadApplianceButtons(appliances);
}

void ApplianceMenu::LoadApplianceButtons(const std::vector<std::string>& appliances) {
    const auto count = static_cast<int>(appliances.size());
    for (int i = 0; i < count; ++i) {
        // By default the first choice loads "ApplianceButton" and each later one
        // "ApplianceButtonEnhanced".
        const std::string name = i == 0 ? m_ButtonTemplateName : m_ButtonTemplateName + ENHANCED_SUFFIX;
        const Ref<ApplianceButton> button = RecipeAssetsLoader::LoadAssetItem<ApplianceButton>(name);
        // Index and count come from the list of names, so a button that fails to load leaves a gap
        // and the others keep their places.
        if (!button) continue;
        OnApplianceButtonLoaded(button, i, count);
        button->RegisterObserver(this);
        button->Init(appliances[static_cast<size_t>(i)]);
        m_Buttons.push_back(button);
    }
}

bool ApplianceMenu::UsesPhoneLayout() const {
    // A wide screen alone is not enough: the option has to be on as well.
    return m_UpdateOffsetOnPhone && GetScreenRatio() == eScreenRatio::iPhone_16_9;
}

void ApplianceMenu::OnApplianceButtonLoaded(Ref<ApplianceButton> button, int index, int count) {
    const float scale = UsesPhoneLayout() ? m_PhoneButtonScale : m_ButtonScale;
    const float distance = UsesPhoneLayout() ? m_PhoneButtonOffset : m_OffsetBetweenIcons;
    SceneObject& object = button->GetObject();
    object.SetLocalScale(Vector3(scale));
    object.SetParent(&GetObject());
    // Drawn with the menu, in front of the popup's dimming.
    object.SetLayerOfTree(GetObject().GetLayer());
    const Vector3 offset = count >= 3 ? m_WideRowOffset : m_ApplianceButtonOffset;
    // Spreads the row evenly about the offsets. With a distance of 200, three buttons stand at
    // -200, 0 and 200, and two at -100 and 100.
    object.SetLocalPosition(
        Vector3(distance * static_cast<float>(index) - distance * static_cast<float>(count - 1) * 0.5f + offset.x,
                offset.y, offset.z) +
        m_OffSet);
}

void ApplianceMenu::OnNotify(Ref<ISubject> subject, const std::any& args) {
    View::OnNotify(subject, args);
    const Ref<ApplianceButton> button = subject.As<ApplianceButton>();
    const auto* state = std::any_cast<ButtonComponentState>(&args);
    // Both casts give null for a subject or an argument of another kind, so only the firing of an
    // appliance button counts as a choice.
    if (button && state && *state == ButtonComponentState::ButtonFire) OnValidApplianceButtonClicked(button);
}

void ApplianceMenu::OnValidApplianceButtonClicked(Ref<ApplianceButton> button) {
    FlowManager::Instance()->TriggerAction(EXIT_KEY, {{SELECTED_APPLIANCE_KEY, button->GetApplianceName()}}, {},
                                           eLoadMode::ADDITIVE);
}

void DoughvaleApplianceMenu::Describe(Fields<DoughvaleApplianceMenu>& fields) {
    fields.Optional("touchBlocker", &DoughvaleApplianceMenu::m_TouchBlocker);
    fields.Optional("tapHint", &DoughvaleApplianceMenu::m_TapHint);
}

void DoughvaleApplianceMenu::OnViewLoaded(const FlowParameters& parameters) {
    ApplianceMenu::OnViewLoaded(parameters);
    if (m_TouchBlocker) m_TouchBlocker->SetEnabled(true);
    LiftSpeaker(true);
    // Recorded after the base class has placed the buttons and before fingers are listened to, so
    // that no hop can be under way and be taken for a rest position.
    m_RestPositions.clear();
    for (const Ref<ApplianceButton>& button : GetButtons())
        if (button) m_RestPositions.emplace_back(&button->GetObject(), button->GetObject().GetLocalPosition());
    ListenToFingers(true);
    StartTapHint();
}

void DoughvaleApplianceMenu::StartTapHint() {
    const auto first = std::ranges::find_if(
        GetButtons(), [](const Ref<ApplianceButton>& button) { return static_cast<bool>(button); });
    if (!m_TapHint || first == GetButtons().end()) return;
    SceneObject& hand = m_TapHint->GetObject();
    // Drawn with the menu, in front of the choices and the dimming.
    hand.SetLayerOfTree(GetObject().GetLayer());
    const Vector3 choice = GetTouchPoint((*first)->GetObject());
    // Only x and y come from the choice; the hand keeps its own depth.
    hand.SetPosition({choice.x, choice.y, hand.GetPosition().z});
    m_TapHint->StartAnimation();
}

void DoughvaleApplianceMenu::OnValidApplianceButtonClicked(Ref<ApplianceButton> button) {
    // Stopped before the base class triggers the closing action, so that the hand does not go on
    // tapping once a choice is made.
    if (m_TapHint) m_TapHint->StopAnimation();
    ApplianceMenu::OnValidApplianceButtonClicked(button);
}

void DoughvaleApplianceMenu::OnViewClosed() {
    if (m_TapHint) m_TapHint->StopAnimation();
    ListenToFingers(false);
    LiftSpeaker(false);
    ApplianceMenu::OnViewClosed();
}

void DoughvaleApplianceMenu::WhenDestroyed() {
    // Let go here rather than stopped; the checks elsewhere then treat the menu as one without a
    // hint.
    m_TapHint = nullptr;
    ListenToFingers(false);
    LiftSpeaker(false);
    ApplianceMenu::WhenDestroyed();
}

void DoughvaleApplianceMenu::ListenToFingers(bool isListening) {
    if (TouchManager::IsInstanceNull()) return;
    Event<const TouchEvent&>& landed = TouchManager::Instance()->OnTouchBegan;
    // Removed before it is added, so that a repeated call leaves a single registration and one tap
    // is not answered twice.
    landed.Remove(this, &DoughvaleApplianceMenu::OnFingerLanding);
    if (isListening) landed.Add(this, &DoughvaleApplianceMenu::OnFingerLanding);
}

void DoughvaleApplianceMenu::OnFingerLanding(const TouchEvent& evt) {
    // Only a finger that the dimming or the menu's blocker is about to take: the choices and the speaker answer
    // their own.
    const std::vector<TouchHit> hits = TouchManager::Instance()->GetTouchHits(evt);
    // Only the first hit decides: a blocker further down the list, behind a button, starts no hop.
    if (hits.empty() || !hits.front().ColliderTransform ||
        !hits.front().ColliderTransform->GetComponent<TouchBlocker>())
        return;
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->PlayUISFX(PRESS_SFX);
    for (const auto& [object, rest] : m_RestPositions) {
        if (!object) continue;
        // A hop still running is stopped and its choice put back at rest, so that quick taps do
        // not add up and carry the row away.
        Tween::StopAll(object);
        object->SetLocalPosition(rest);
        Tween::PunchPosition(object, Vector3(0, HOP_HEIGHT, 0), HOP_SECONDS, 3, 0.5f);
    }
}

void DoughvaleApplianceMenu::LiftSpeaker(bool isLifted) {
    // This also runs on destruction, when the voice controller may be gone already.
    if (BakingVOController::IsInstanceNull()) return;
    if (const Ref<VOAnimation> instructor = BakingVOController::Instance()->GetVOAnimation())
        instructor->SetSpeakerOverPopups(isLifted);
}

}
