/*
 * Groups static functions that keep nothing between calls, so their order does not matter to them:
 * one half passes an action key and its parameters on to the flow, the other picks a telemetry
 * event from file name and outcome.
 */
#pragma once

#include "framework/flow/FlowParameters.h"

namespace Kelto::Videos {

/// Runs the flow actions of the video screens.
struct VideoPlayerViewFlow {
    static constexpr const char* DebugTag = "Videos";

    // An empty key is logged as a warning and runs nothing.
    static void TriggerAction(const std::string& actionKey, const FlowParameters& parameters);
};

/// The telemetry of the two intro videos; other videos send none.
struct VideoPlayerViewTelemetry {
    static constexpr const char* DebugTag = "Videos";

    struct EventNames {
        static constexpr const char* KeltoIntroStarted = "Intro.Kelto_Started";
        static constexpr const char* KeltoIntroCompleted = "Intro.Kelto_Completed";
        static constexpr const char* GameIntroStarted = "Intro.Game_Started";
        static constexpr const char* GameIntroCompleted = "Intro.Game_Completed";
    };
    // Values of the "result" parameter, sent with the completed events and not with the started
    // ones.
    struct ResultParameterValues {
        static constexpr const char* NotSkipped = "not skipped";
        static constexpr const char* Skipped = "skipped";
    };
    // Compared with the file name given by the caller, so a renamed intro file sends no events
    // until its name here follows.
    struct VideoNames {
        static constexpr const char* KeltoIntro = "KeltoSplashScreen";
        static constexpr const char* GameIntro = "Intro";
    };

    static void OnPlaybackStarted(const std::string& fileName);
    static void OnPlaybackCompleted(const std::string& fileName);
    static void OnPlaybackSkipped(const std::string& fileName);

private:
    static void LogTelemetryEvent(const std::string& name, const std::string& result);
    /// Empty for a video that is neither intro.
    static std::string FindEventName(const std::string& fileName, bool isStart);
};

}
