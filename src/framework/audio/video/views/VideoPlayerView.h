#pragma once

#include "framework/audio/video/KeltoVideoPlayer.h"
#include "framework/flow/views/View.h"

namespace Engine {
class Camera;
}

namespace Kelto::Videos {

class VideoPlayerControls;

/// The full-screen video screen: plays the resource it is given with its controls over it, keeps the device awake,
/// and closes when the video is over, skipped or cannot be played.
class VideoPlayerView : public View {
public:
    struct FlowParameterKeys {
        static constexpr const char* Callbacks = "CALLBACKS";
        static constexpr const char* Resource = "RESOURCE";
    };

    static void Describe(Fields<VideoPlayerView>& fields);
    static void ConfigureControls(VideoPlayerControls* controls, const ResourcePtr& resource);

    void OnViewLoaded(const FlowParameters& parameters) override;
    void Play(const ResourcePtr& resource);
    /// Once: at once, or as soon as the flow is free.
    virtual void Close();

    Ref<KeltoVideoPlayer> Player;
    ResourcePtr Resource;
    Ref<VideoPlayerControls> Controls;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    void OnPlaybackStarted(const ResourcePtr& resource);
    void OnPlaybackCompleted(const ResourcePtr& resource);
    void OnPlaybackSkipped(const ResourcePtr& resource);
    void OnPlaybackFailed(const ResourcePtr& resource, VideoPlayerErrorType error);
    /// Tells the caller that the video is over, counting no view, and closes.
    void Fail(const std::string& reason);
    void Skip();
    void PauseVideo();
    void ResumeVideo();
    void OnSliderDragStarted();
    void OnSliderDragEnded();
    void OnSliderValueUpdated(float value);
    Routine CloseWhenFlowIsFree();

    Ref<Camera> _camera;
    bool _playOnViewLoaded = true;
    bool _isDraggingSlider = false;
    float _playbackRatio = 0;
    bool _wasPausedOnDragStart = false;
    std::shared_ptr<VideoPlayerCallbacks> _callbacks;
    bool _isClosing = false;
};

}
