#pragma once

#include "framework/data/configuration/filters/ConfigurationFilter.h"

namespace Kelto {

class IAuthenticationService;

/// Holds on our own test devices. If the service's next update changes that answer, the configuration loads again.
class InternalDeviceFilter : public ConfigurationFilter,
                             public Tracked,
                             public std::enable_shared_from_this<InternalDeviceFilter> {
public:
    void Process(FilterableConfiguration& configuration, const ArrayList& data) override;
    bool AreRequirementsMet(const Hashtable& content) const override;

private:
    void OnAuthenticationUpdated(IAuthenticationService& service);

    bool m_WasAuthenticated = false;
    Ref<FilterableConfiguration> m_Configuration;
};

}
