#pragma once

#include "framework/flow/FlowParameters.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/ui/components/text/LocalizedText.h"

#include <string>

namespace Doughvale {

/// What the game's screens share to start a recipe and to read the screen.
class DoughvaleUtilities {
public:
    static constexpr const char* GIFT_OPENED_JUNGLE = "DVQS_Jingle_GiftOpened";

    /// Lets the progression read the recipe, then has the recipe manager load it and open its first step. False when
    /// the recipe could not start.
    static bool LoadRecipe(const std::string& recipeName);
    /// The category that a request type counts under.
    static std::string GetRecipeRequirementType(const std::string& type);
    /// The gift's jingle, once, in the music's place.
    static void PlayGiftOpenedJingle();
};

/// The game's shortcuts to the grown-ups' side.
class GenericFunctions {
public:
    /// Asks for a parental gate; `onClosed` hears how it ended.
    static void ShowAgeGate(Callback<void(AgeGates::AgeGateChallengeResult)> onClosed);
    /// A box with one confirm button; without `onConfirmed` the button closes the box. `picture`, the key of a
    /// texture, shows above the message what it says.
    static void ShowMessageBox(const std::string& message, const std::string& title, bool isLocalized,
                               Callback<> onConfirmed = {}, const std::string& picture = "");
    static void ShowNoWifiPopup();
    static void ShowPhotosRestrictedPopup();
    /// Nothing without a flow or an action.
    static void TriggerFlowAction(const std::string& action, const FlowParameters& parameters = {});
    /// In bytes; 0 when the device cannot tell.
    static float GetAvailableFreeSpace();
    /// Width over height of the display; 1 when the device cannot tell.
    static float GetScreenRatio();
};

/// Refreshes its texts whenever the language changes.
class RefreshAllLocalizedText : public Component {
public:
    static void Describe(Fields<RefreshAllLocalizedText>& fields);

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void OnLocaleUpdated(const Kelto::Localization::Locale& locale);

    std::vector<Ref<LocalizedText>> m_LocalizedTexts;
};

}
