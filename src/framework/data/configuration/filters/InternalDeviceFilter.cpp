#include "framework/data/configuration/filters/InternalDeviceFilter.h"

#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/foundation/authentication/IAuthenticationService.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto {

void InternalDeviceFilter::Process(FilterableConfiguration& configuration, const ArrayList& data) {
    if (const auto service = CoreServices::Get<IAuthenticationService>()) {
        m_WasAuthenticated = service->IsAuthenticated();
        m_Configuration = configuration;
        // The subscription is what keeps this filter alive.
        service->Updated.Add(this, [self = shared_from_this()](IAuthenticationService& updated) {
            self->OnAuthenticationUpdated(updated);
        });
    }
    ConfigurationFilter::Process(configuration, data);
}

bool InternalDeviceFilter::AreRequirementsMet(const Hashtable&) const {
    return DynamicConfiguration::IsDeviceAuthenticated();
}

void InternalDeviceFilter::OnAuthenticationUpdated(IAuthenticationService& service) {
    service.Updated.RemoveAllOf(this);
    if (service.IsAuthenticated() != m_WasAuthenticated && m_Configuration) m_Configuration->Load();
}

}
