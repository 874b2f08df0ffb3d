/*
 * Lets the base view finish its own closing, then tells the promotional service, if one is
 * registered, that the screen has gone.
 */
#include "framework/audio/promo/PromotionalVideoView.h"

#include "framework/audio/promo/PromotionalVideoService.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::PromoVideos {

REGISTER_TYPE(PromotionalVideoView, Videos::VideoView);

void PromotionalVideoView::OnViewClosed() {
    VideoView::OnViewClosed();
    if (const auto service = CoreServices::Get<PromotionalVideoService>()) service->OnScreenClosed();
}

}
