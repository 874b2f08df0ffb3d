/*
 * Runs the gate between a tap on an app and the caller's answer, and plays video ads inside the
 * hub. Show describes the gate to a builder and opens it; opening switches the hub camera off, and
 * closing reports telemetry, switches the camera on again and lets go of the gate object. The
 * video player works apart from the gate: ShowVideoAd prepares the ad's resource, and playback
 * starts from the completion event, not from the call itself. Both classes continue in event
 * handlers, so the order of subscriptions and calls matters.
 */
#include "framework/crosspromo/hub/KeltoNetworkHubAgeGate.h"

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "framework/audio/video/KeltoVideoPlayer.h"
#include "framework/crosspromo/hub/KeltoNetworkHardwareSettings.h"
#include "framework/crosspromo/hub/KeltoNetworkHubMoreKelto.h"
#include "framework/crosspromo/network/KeltoNetworkCrossPromotionInitializer.h"
#include "framework/foundation/initialization/FrameworkSettings.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::KeltoNetwork::Hub {

REGISTER_TYPE(KeltoNetworkVideoPlayer, Component);

using AgeGates::AgeGateChallengeResult;
using Videos::KeltoVideoPlayer;
using Videos::VideoResource;

void KeltoNetworkHubAgeGate::Show(const std::shared_ptr<KeltoNetworkHubAdService::CachedAd>& cachedAd,
                                  const ResultCallback& callback, std::shared_ptr<Texture2D> iconTexture,
                                  const std::string& appTitle) {
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::EntryPoint, cachedAd->AdEntry.EntryPoint);
    // The details leave out the common part of the name: a location "HubButtonHome" would be
    // reported as "Home".
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::EntryPointDetails,
                                  Strings::Replace(cachedAd->AdEntry.Location, "HubButton", ""));
    AgeGates::AgeGateBuilder builder;
    builder.ChallengeType = AgeGates::AgeGateChallengeType::ExitShapeImage;
    builder.ChallengeParameters["IMAGE_SHAPE_GATE"] = std::shared_ptr<Texture>(std::move(iconTexture));
    builder.ChallengeParameters["APP_NAME"] = appTitle;
    // Without a tapped app, or with an empty URL, the key stays absent; it is not set to false.
    if (const auto* app = KeltoNetworkHubAdService::TappedApp(*cachedAd); app && !app->Url.empty())
        builder.ChallengeParameters["EXTERNAL_URL"] = true;
    if (!KeltoNetworkHardwareSettings::IsPortrait() && FrameworkSettings::Instance())
        if (const auto settings = FrameworkSettings::Instance()->Get<KeltoNetworkCrossPromotionSettings>();
            settings && settings->shouldRequestChangeLayer)
            builder.ChallengeParameters["ChangeToLayer"] = std::string("KeltoNetworkHub");
    builder.Opened.Add(this, &KeltoNetworkHubAgeGate::OnOpened);
    // The caller's callback is added ahead of OnClosed because OnClosed lets go of m_Self, which
    // may be the last owner of this gate.
    builder.Closed.Add(callback);
    builder.Closed.Add(this, &KeltoNetworkHubAgeGate::OnClosed);
    AgeGateTelemetry::OpenExitGate();
    // Timing starts before ShowAgeGate, so the reported duration includes the opening of the gate;
    // OnClosed ends it.
    _durationTracker.Begin();
    builder.ShowAgeGate();
}

void KeltoNetworkHubAgeGate::OnOpened() { SetHubCameraEnabled(false); }

void KeltoNetworkHubAgeGate::OnClosed(AgeGateChallengeResult result) {
    // Duration and reason are added before CloseExitGate, so that they are in place when the end
    // of the gate is reported.
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::Duration, Strings::ToText(_durationTracker.End()));
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::CloseReason, Strings::ToUpper(EnumName(result)));
    AgeGateTelemetry::CloseExitGate();
    SetHubCameraEnabled(true);
    // The last statement: the gate may own itself until here.
    const std::shared_ptr<KeltoNetworkHubAgeGate> self = std::move(m_Self);
}

void KeltoNetworkHubAgeGate::SetHubCameraEnabled(bool enabled) {
    // The gate draws through the interface camera, below the hub's, in either orientation here; so the hub steps
    // aside while it is open.
    if (CameraManager::IsInstanceNull()) return;
    const auto cameras = CameraManager::Instance();
    // The lookup below goes by name, so a hub camera that is not registered yet is registered here
    // first, if there is an owner with a hub and a camera.
    if (!KeltoNetworkHubMoreKelto::IsHubCameraRegistered())
        if (const auto* owner = KeltoNetworkHubAdService::GetMoreKeltoAdService();
            owner && owner->GetMoreKeltoHub() && owner->GetMoreKeltoHub()->GetHubCamera())
            cameras->RegisterCamera(KeltoNetworkHubMoreKelto::HubCameraName, owner->GetMoreKeltoHub()->GetHubCamera(),
                                    false);
    if (const Ref<Camera> camera = cameras->GetCamera(KeltoNetworkHubMoreKelto::HubCameraName))
        camera->SetEnabled(enabled);
}

void KeltoNetworkVideoPlayer::Describe(Fields<KeltoNetworkVideoPlayer>& fields) {
    fields.Optional("content", &KeltoNetworkVideoPlayer::m_Content);
    fields.Optional("screen", &KeltoNetworkVideoPlayer::m_Screen);
}

// Null while the screen or its playable part is missing; callers have to check on each use, since
// the pointer is looked up afresh and not kept.
KeltoVideoPlayer* KeltoNetworkVideoPlayer::GetPlayer() const {
    if (!m_Screen || !m_Screen->GetPlayableScreen()) return nullptr;
    return m_Screen->GetPlayableScreen()->GetVideoPlayer().Get();
}

void KeltoNetworkVideoPlayer::WhenCreated() {
    // The content stays hidden until there is an ad. If ShowVideoAd has already stored one, hiding
    // the content here would undo its work.
    if (m_Content && !m_CachedAd) m_Content->SetActive(false);
}

void KeltoNetworkVideoPlayer::WhenDestroyed() {
    if (KeltoVideoPlayer* player = GetPlayer())
        player->PrepareCompleted.Remove(this, &KeltoNetworkVideoPlayer::OnPrepareCompleted);
}

void KeltoNetworkVideoPlayer::ShowVideoAd(const std::shared_ptr<KeltoNetworkHubAdService::CachedAd>& cachedAd) {
    KeltoVideoPlayer* player = GetPlayer();
    // A missing player is an error in the setup and throws, while a missing ad or video is logged
    // and leaves the player as it was.
    if (!player) throw MissingObjectError("The hub's video player has no screen with a video player.");
    if (!cachedAd || !cachedAd->Video.VideoResource) {
        Vevazez::LogError("No video or ad available");
        return;
    }
    m_CachedAd = cachedAd;
    if (m_Content) m_Content->SetActive(true);
    // The subscription comes before Prepare, so that a resource that is ready at once is not
    // missed.
    player->PrepareCompleted.AddOnce(this, &KeltoNetworkVideoPlayer::OnPrepareCompleted);
    player->Prepare(cachedAd->Video.VideoResource);
}

void KeltoNetworkVideoPlayer::OnPrepareCompleted(const std::shared_ptr<VideoResource>& videoResource) {
    KeltoVideoPlayer* player = GetPlayer();
    if (!player) return;
    // Unsubscribing before Play keeps a later preparation on the same player from starting
    // playback here, unless ShowVideoAd has subscribed again.
    player->PrepareCompleted.Remove(this, &KeltoNetworkVideoPlayer::OnPrepareCompleted);
    player->Play(videoResource);
}

void KeltoNetworkVideoPlayer::StopVideoPlayback() {
    if (KeltoVideoPlayer* player = GetPlayer()) player->Stop();
}

void KeltoNetworkVideoPlayer::ClosePlayer() {
    StopVideoPlayback();
    if (m_Content) m_Content->SetActive(false);
}

}
