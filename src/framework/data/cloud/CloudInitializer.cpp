/*
 * Creates the cloud saving service and publishes it in CoreServices once its own initialization
 * succeeds.
 */
#include "framework/data/cloud/CloudInitializer.h"

#include "framework/data/cloud/CloudSaving.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Saving {

REGISTER_TYPE(CloudSettings, ModuleSettings);
REGISTER_TYPE(CloudInitializer, ModuleInitializer);

void CloudInitializer::InitializeModule() {
    const auto service = std::make_shared<CloudSaving>();
    // The captured pointer keeps the service alive after this method returns. Publishing precedes
    // OnSuccess, so code that runs on success can find it.
    const auto onInitialized = [this, service] {
        CoreServices::Set<ICloudSaving>(service);
        OnSuccess();
    };
    service->Initialize({this, onInitialized}, {this, &CloudInitializer::OnFailure});
}

}
