#include "framework/audio/promo/PromotionalInitializer.h"

#include "framework/audio/promo/PromotionalVideoService.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::PromoVideos {

REGISTER_TYPE(PromotionalSettings, ModuleSettings);
REGISTER_TYPE(PromotionalInitializer, ModuleInitializer);

void PromotionalInitializer::InitializeModule() {
    const auto service = std::make_shared<PromotionalVideoService>();
    service->Initialize();
    CoreServices::Set<PromotionalVideoService>(service);
    OnSuccess();
}

}
