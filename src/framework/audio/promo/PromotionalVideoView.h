#pragma once

#include "framework/audio/video/views/VideoView.h"

namespace Kelto::PromoVideos {

/// The screen of a promotional video. However it closes, the service hears of it once, so that the sounds that it
/// held back come back and the menu goes on.
class PromotionalVideoView : public Videos::VideoView {
public:
    void OnViewClosed() override;
};

}
