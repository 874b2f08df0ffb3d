#include "framework/audio/promo/PromotionalInitializer.h"

#include "engine/core/Strings.h"
#include "framework/audio/promo/PromotionalVideoService.h"
#include "framework/data/userdata/UserDataManager.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::PromoVideos {

REGISTER_TYPE(PromotionalSettings, ModuleSettings);
REGISTER_TYPE(PromotionalInitializer, ModuleInitializer);

void PromotionalInitializer::InitializeModule() {
    // Once a launch, before the menu asks for a video: the what's-new videos are chosen by it.
    UserDataManager::SaveString(PromotionalVideoService::SessionCountsKey,
                                Strings::ToText(PromotionalVideoService::GetSessionCount() + 1));
    const auto service = std::make_shared<PromotionalVideoService>();
    service->Initialize();
    CoreServices::Set<PromotionalVideoService>(service);
    OnSuccess();
}

}
