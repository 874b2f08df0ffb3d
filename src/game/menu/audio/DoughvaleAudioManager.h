/*
 * Holds the fixed voice-over lines of the menu and the entry points that play them. Everything is
 * static: the line lists are built once from constants, and a caller only picks the moment, such
 * as a welcome or a learned dessert.
 */
#pragma once

#include "game/recipe/voice/BakingVOController.h"

namespace Doughvale {

/// The game's fixed voice-over lines, and which one to say when.
class DoughvaleAudioManager {
public:
    using sVOInfo = Kelto::Baking::BakingVOController::sVOInfo;

    static constexpr float DELAY_TO_NEXT = 0.1f;
    static constexpr const char* TIP_REACTION = "TIP";
    static constexpr const char* LOCKED_DESSERT_EARNED_VO_FORMAT = "DVQS_LockedDessert_{0}";
    static constexpr const char* LOCKED_DESSERT_EARNED_GENERIC_VO = "DVQS_LockedDessert_Generic";
    // The name under which the save marks the tilt hint as played; changing it would make the hint
    // play again on installations that have already heard it.
    static constexpr const char* ONBOARDING_TILT_KEY = "ONBOARDING_TITL_CUSTOMER";

    // Must not be empty: PlayWelcomeBackVO draws an index below the size, 0 to 2 for these three.
    static inline const std::vector<sVOInfo> WELCOME_BACK_VOS = {
        sVOInfo("DVQS_Menu_WelcomeBack_01", "", false, false, 0, DELAY_TO_NEXT),
        sVOInfo("DVQS_Menu_WelcomeBack_02", "", false, false, 0, DELAY_TO_NEXT),
        sVOInfo("DVQS_Menu_WelcomeBack_03", "", false, false, 0, DELAY_TO_NEXT)};
    static inline const std::vector<sVOInfo> UNAVAILABLE_DESSERT_VOS = {
        sVOInfo("DVQS_Menu_DessertUnlearned_Tap_01", "", false, true, 0, DELAY_TO_NEXT),
        sVOInfo("DVQS_Menu_DessertUnlearned_Tap_02", "", false, true, 0, DELAY_TO_NEXT)};
    static inline const sVOInfo FTUX_TILT_POUR{"DVQS_FTUX_TiltPour", TIP_REACTION, true, false, 0, DELAY_TO_NEXT};

    static void PlayWelcomeBackVO(Kelto::Baking::BakingVOController::OnQueuedVOEnded onQueuedVOsEndedCallback);
    static void PlayUnavailableDessertVO();
    static void PlayDessertLearnedVO(const std::string& dessertID);
    static void PlayLockedDessertEarnedVO(const std::string& lockedDessert);
    /// Once on an installation: the first pour that asks for a tilt.
    static void PlayTiltVO();
};

}
