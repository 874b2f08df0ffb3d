/*
 * Gathers the shortcuts that the game's screens call to start recipes, show boxes and gates, and
 * query the device, plus a component that keeps texts in step with the language. The static
 * functions hold no state: they look up the manager or service they need at the time of the call,
 * and several do nothing, or return a fallback, when it is absent. The ready-made popups go
 * through ShowMessageBox, whose default button goes through TriggerFlowAction.
 */
#include "game/menu/DoughvaleUtilities.h"

#include "framework/audio/AudioManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/flow/hardware/IStorage.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/ui/dialogs/DialogBuilder.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/progression/ProgressionService.h"
#include "game/recipe/RecipeManager.h"

namespace Doughvale {

REGISTER_TYPE(RefreshAllLocalizedText, Component);

// The progression service is optional here: it goes first when registered, but the result comes
// from the recipe manager alone.
bool DoughvaleUtilities::LoadRecipe(const std::string& recipeName) {
    if (const auto progression = DoughvaleServices::Get<Progression::ProgressionService>())
        progression->LoadRecipe(recipeName);
    return RecipeManager::Instance()->LoadRecipe(recipeName);
}

void GenericFunctions::ShowAgeGate(Callback<void(AgeGates::AgeGateChallengeResult)> onClosed) {
    AgeGates::AgeGateBuilder builder;
    if (onClosed) builder.Closed.Add(std::move(onClosed));
    builder.ShowAgeGate();
}

std::string DoughvaleUtilities::GetRecipeRequirementType(const std::string& type) {
    return DoughvaleConstants::GetCategory(type);
}

void DoughvaleUtilities::PlayGiftOpenedJingle() {
    const auto audio = AudioManager::Instance();
    audio->PlayMusic(GIFT_OPENED_JUNGLE);
    audio->SetMusicAsLooping(false);
}

void GenericFunctions::ShowMessageBox(const std::string& message, const std::string& title, bool isLocalized,
                                      Callback<> onConfirmed, const std::string& picture) {
    Log::Info("Showing message box");
    UI::DialogBuilder dialog;
    dialog.IsLocalized = isLocalized;
    dialog.TitleText = title;
    dialog.MessageText = message;
    dialog.PictureTexture = picture;
    // The confirm text has to match IsLocalized, which is set for the dialog as a whole: the bare
    // key when the flag is set, the looked-up text when it is not. Without a localization service
    // the builder's own confirm text stays.
    if (const auto localization = CoreServices::Get<ILocalizationService>())
        dialog.ConfirmButtonText = isLocalized ? "CONFIRM_BUTTON_MSG" : localization->GetText("CONFIRM_BUTTON_MSG");
    // A caller's own callback replaces this one, so no CLOSE is triggered from here then.
    if (!onConfirmed) onConfirmed = [] { TriggerFlowAction("CLOSE"); };
    dialog.Confirmed.Add(std::move(onConfirmed));
    dialog.ShowDialog();
}

// The message is already translated when it is handed over, hence the false for isLocalized.
// Without the service no box appears.
void GenericFunctions::ShowNoWifiPopup() {
    if (const auto localization = CoreServices::Get<ILocalizationService>())
        ShowMessageBox(localization->GetText("NO_INTERNET2_POPUP_MSG_2"), "", false, {},
                       UI::NetworkReachabilityDialog::PICTURE);
}

void GenericFunctions::ShowPhotosRestrictedPopup() {
    if (const auto localization = CoreServices::Get<ILocalizationService>())
        ShowMessageBox(localization->GetText("PHOTOS_RESTRICTION_TEXT"), "", false);
}

void GenericFunctions::TriggerFlowAction(const std::string& action, const FlowParameters& parameters) {
    if (action.empty() || FlowManager::IsInstanceNull()) return;
    FlowManager::Instance()->TriggerAction(action, parameters);
}

// A float holds every whole number only up to 16,777,216, so larger byte counts may come back
// rounded: compare the result with a threshold, but do not treat it as an exact count.
float GenericFunctions::GetAvailableFreeSpace() {
    const auto storage = FindDevice<IStorage>();
    return storage ? static_cast<float>(storage->GetAvailableFreeSpace()) : 0.0f;
}

float GenericFunctions::GetScreenRatio() {
    const auto display = FindDevice<IDisplay>();
    return display ? display->GetAspectRatio() : 1.0f;
}

void RefreshAllLocalizedText::Describe(Fields<RefreshAllLocalizedText>& fields) {
    fields.Optional("localizedTexts", &RefreshAllLocalizedText::m_LocalizedTexts);
}

void RefreshAllLocalizedText::WhenStarted() {
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (!localization) return;
    // Removing first keeps a single registration if this runs again, so one language change
    // refreshes the texts once.
    localization->LocaleUpdated.Remove(this, &RefreshAllLocalizedText::OnLocaleUpdated);
    localization->LocaleUpdated.Add(this, &RefreshAllLocalizedText::OnLocaleUpdated);
}

void RefreshAllLocalizedText::WhenDestroyed() {
    if (const auto localization = CoreServices::Get<ILocalizationService>())
        localization->LocaleUpdated.Remove(this, &RefreshAllLocalizedText::OnLocaleUpdated);
}

void RefreshAllLocalizedText::OnLocaleUpdated(const Kelto::Localization::Locale& /*locale*/) {
    for (const Ref<LocalizedText>& text : m_LocalizedTexts)
        if (text) text->RefreshText();
}

}
