/*
 * Passes flow actions to the flow manager and turns the start and end of a video into telemetry
 * events. Each playback callback looks up an event name for the file; a file that matches neither
 * intro gives an empty name, which the shared logging step drops.
 */
#include "framework/audio/video/views/VideoPlayerViewFlow.h"

#include "engine/core/Strings.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Videos {

void VideoPlayerViewFlow::TriggerAction(const std::string& actionKey, const FlowParameters& parameters) {
    if (actionKey.empty())
        return Vevazez::LogWarningFormat(DebugTag, "[{0}] Flow action key is null or empty.", DebugTag);
    FlowManager::Instance()->TriggerAction(actionKey, parameters, {}, eLoadMode::ADDITIVE);
}

std::string VideoPlayerViewTelemetry::FindEventName(const std::string& fileName, bool isStart) {
    // Case is ignored but the whole name must match: "intro" counts as GameIntro, "Intro2" gives
    // no event.
    if (Strings::EqualsIgnoreCase(fileName, VideoNames::KeltoIntro))
        return isStart ? EventNames::KeltoIntroStarted : EventNames::KeltoIntroCompleted;
    if (Strings::EqualsIgnoreCase(fileName, VideoNames::GameIntro))
        return isStart ? EventNames::GameIntroStarted : EventNames::GameIntroCompleted;
    return {};
}

void VideoPlayerViewTelemetry::OnPlaybackStarted(const std::string& fileName) {
    LogTelemetryEvent(FindEventName(fileName, true), {});
}

void VideoPlayerViewTelemetry::OnPlaybackCompleted(const std::string& fileName) {
    // A skipped video sends the same event name; just the "result" value tells the two apart.
    LogTelemetryEvent(FindEventName(fileName, false), ResultParameterValues::NotSkipped);
}

void VideoPlayerViewTelemetry::OnPlaybackSkipped(const std::string& fileName) {
    LogTelemetryEvent(FindEventName(fileName, false), ResultParameterValues::Skipped);
}

void VideoPlayerViewTelemetry::LogTelemetryEvent(const std::string& name, const std::string& result) {
    if (name.empty()) return;
    Analytics::TelemetryParameters parameters;
    // A start passes an empty result, so its event carries no "result" parameter at all.
    if (!result.empty()) parameters.emplace("result", result);
    Analytics::KeltoTelemetry::LogEvent(name, parameters, false);
}

}
