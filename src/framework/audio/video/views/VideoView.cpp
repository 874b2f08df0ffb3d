/*
 * Carries one video screen from loading its resource, through playback, to its closing action.
 * Opening the screen starts an asynchronous load, whose callback copies the resource and hands it
 * to the video player; completion and skipping come back through callbacks. An invalid reference,
 * a failed load, a completed video and a skipped one all end in the same function, which acts
 * once. OnViewLoaded has to come before OnViewOpened, since it settles which video and which
 * action are used.
 */
#include "framework/audio/video/views/VideoView.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/GraphicsDevice.h"
#include "framework/audio/video/views/VideoPlayerViewFlow.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Videos {

REGISTER_TYPE(VideoView, View);

namespace {

// The pointer form of any_cast gives null for another type instead of throwing, so the types can
// be tried in turn. A value of some other type becomes empty text, which as a closing action means
// none.
std::string ToText(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value)) return *text;
    if (const auto* number = std::any_cast<int>(&value)) return Strings::ToText(*number);
    return {};
}

}

void VideoResourceReference::Describe(Fields<VideoResourceReference>& fields) {
    fields.Optional("key", &VideoResourceReference::Key);
}

void VideoView::Describe(Fields<VideoView>& fields) {
    fields.Optional("resourceReference", &VideoView::_resourceReference);
    fields.Optional("flowActionOnClosed", &VideoView::_flowActionOnClosed);
}

void VideoView::OnViewLoaded(const FlowParameters& parameters) {
    View::OnViewLoaded(parameters);
    // A parameter that is present replaces the described field, even when its text comes out
    // empty.
    if (const auto found = parameters.find(FlowActionOnClosedKey); found != parameters.end())
        _flowActionOnClosed = ToText(found->second);
    if (const auto found = parameters.find(VideoResourceReferenceKey); found != parameters.end()) {
        const auto* reference = std::any_cast<VideoResourceReference>(&found->second);
        // A value of the wrong type empties the reference rather than leave the described one, so
        // opening the screen then goes straight to the closing action.
        _resourceReference = reference ? std::optional(*reference) : std::nullopt;
    }
    if (_resource && _resource->GetGLClearOnLoad()) ClearRenderBuffer(true, true, _resource->GetClearOnLoadColor(), 1);
}

void VideoView::OnViewOpened() {
    View::OnViewOpened();
    LoadVideoResource();
}

void VideoView::LoadVideoResource() {
    if (!_resourceReference || !_resourceReference->IsValid()) return TriggerFlowActionOnClosed();
    _load = Resources::LoadAsync<VideoResource>(_resourceReference->Key);
    _load->WhenDone({this, &VideoView::OnResourceLoaded});
}

// A video that does not load must not hold the flow up: it goes on as if there were no video.
void VideoView::OnResourceLoaded() {
    // Closing the screen lets go of the load, so a notification that comes after it ends here.
    if (!_load) return;
    if (!_load->Result) {
        Vevazez::LogErrorFormat(VideoPlayerViewFlow::DebugTag, "The video resource {0} did not load.",
                                _resourceReference ? _resourceReference->Key : "");
        return TriggerFlowActionOnClosed();
    }
    // Playback gets a copy, so what is set on it does not change the loaded resource; the name is
    // carried over by hand.
    _resource = Asset::Copy<VideoResource>(_load->Result);
    _resource->SetName(_load->Result->GetName());
    Play(_resource);
}

void VideoView::Play(const ResourcePtr& resource) {
    const auto callbacks = std::make_shared<VideoPlayerCallbacks>();
    callbacks->PlaybackCompleted.Add(this, &VideoView::OnVideoCompleted);
    callbacks->PlaybackSkipped.Add(this, &VideoView::OnVideoSkipped);
    KeltoVideoPlayer::TriggerVideoView(resource, callbacks);
}

void VideoView::OnVideoCompleted(const ResourcePtr& /*resource*/) { TriggerFlowActionOnClosed(); }

void VideoView::OnVideoSkipped(const ResourcePtr& /*resource*/) { TriggerFlowActionOnClosed(); }

void VideoView::TriggerFlowActionOnClosed() {
    // The first call finds false and goes on; a later one finds true and returns, so the action
    // runs once for this screen object.
    if (std::exchange(_hasRunClosingAction, true)) return;
    _resource.reset();
    ReleaseLoad();
    if (!_flowActionOnClosed.empty()) VideoPlayerViewFlow::TriggerAction(_flowActionOnClosed, m_Parameters);
}

void VideoView::OnViewClosed() {
    View::OnViewClosed();
    if (_resource && _resource->GetGLClearOnClose())
        ClearRenderBuffer(true, true, _resource->GetClearOnCloseColor(), 1);
    _resource.reset();
    ReleaseLoad();
}

void VideoView::ClearRenderBuffer(bool clearDepth, bool clearColor, const Color& color, float depth) {
    if (GraphicsDevice::GetType() == GraphicsDeviceType::Metal)
        return Log::Warning("ClearRenderBuffer is not supported for Metal devices.");
    GraphicsDevice::ClearTarget(clearDepth, clearColor, color, depth);
}

}
