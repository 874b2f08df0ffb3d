/*
 * Judges whether a video is due: it must be enabled, fit the launch count and pass the audience
 * test, which a derived content can replace. The first launch counts only for videos that ask for
 * it; later ones go by the stored session count.
 */
#include "framework/audio/promo/PromotionalContent.h"

#include "framework/audio/promo/PromotionalVideoService.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"

namespace Kelto::PromoVideos {

void PromotionalContent::TriggerAction(const std::string& action) {
    FlowManager::Instance()->TriggerAction(action, {}, {}, eLoadMode::ADDITIVE);
}

bool PromotionalContent::CheckForLaunch() const {
    return SaveManager::Instance()->IsFirstLaunch() && PromoVideo.ShowOnFirstLaunch;
}

bool PromotionalContent::CheckForUserType() const { return PromoVideo.GetUserType() != UserType::Free; }

bool PromotionalContent::ShouldShow() const {
    const bool enabled = PromoVideo.Enabled;
    const bool sessions = CheckSessions();
    const bool user = CheckForUserType();
    return enabled && sessions && user;
}

bool PromotionalContent::CheckSessions() const {
    bool result = CheckForLaunch();
    const int launches = PromotionalVideoService::GetSessionCount();
    if (launches <= 0) return result;
    // With `Sessions` 3 the video is due at counts 3, 6 and 9, but not while the save still
    // reports a first launch. A value of 0 leaves only the first-launch rule, and the check also
    // keeps the remainder from dividing by zero.
    if (PromoVideo.Sessions > 0)
        result = result || (!SaveManager::Instance()->IsFirstLaunch() && launches % PromoVideo.Sessions == 0);
    return result;
}

}
