#pragma once

#include "framework/audio/video/KeltoVideoPlayer.h"
#include "framework/flow/views/View.h"

namespace Kelto::Videos {

/// Names a video resource by its key, and loads it when asked.
struct VideoResourceReference {
    static void Describe(Fields<VideoResourceReference>& fields);

    bool IsValid() const { return !Key.empty() && Resources::Exists(Key); }

    std::string Key;
};

/// A screen of the flow that stands for one video: it opens the player screen for it, and once the video is over
/// runs its closing action with its own parameters.
class VideoView : public View {
public:
    static constexpr const char* FlowActionOnClosedKey = "FLOW_ACTION_ON_CLOSED";
    static constexpr const char* VideoResourceReferenceKey = "VIDEO_RESOURCE_REFERENCE";

    static void Describe(Fields<VideoView>& fields);

    void OnViewLoaded(const FlowParameters& parameters) override;
    void OnViewOpened() override;
    void OnViewClosed() override;

    /// Clears what is being drawn into now, where the graphics device allows it.
    static void ClearRenderBuffer(bool clearDepth, bool clearColor, const Color& color, float depth);

    const ResourcePtr& GetResource() const { return _resource; }

protected:
    virtual void LoadVideoResource();
    virtual void OnVideoCompleted(const ResourcePtr& resource);
    virtual void OnVideoSkipped(const ResourcePtr& resource);
    virtual void TriggerFlowActionOnClosed();
    const std::string& GetFlowActionOnClosed() const { return _flowActionOnClosed; }

    std::optional<VideoResourceReference> _resourceReference;

private:
    void OnResourceLoaded();
    void Play(const ResourcePtr& resource);
    void ReleaseLoad() { _load.reset(); }

    std::string _flowActionOnClosed;
    ResourcePtr _resource;
    std::shared_ptr<ResourceRequest<VideoResource>> _load;
    bool _hasRunClosingAction = false;
};

}
