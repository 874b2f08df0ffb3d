/*
 * Ties a service's name and priority to the wrapper and listener that it shares with other owners.
 */
#pragma once

#include "framework/ads/services/AdStatusListener.h"

namespace Kelto::Advertising {

// A declaration is enough here, since the class only holds and passes on a shared pointer to it.
class AdWrapper;

/// One registered ad service: its name, its wrapper and its status listener.
class AdService {
public:
    using Info = AdServiceInfo;

    // Leaves the wrapper and listener null, so code that gets a service has to check them before
    // use, as `AdvertisementTimerTracker` does with the listener.
    AdService() = default;
    AdService(std::string serviceName, std::shared_ptr<AdWrapper> advertisement,
              std::shared_ptr<AdStatusListener> listener, int priority = 0)
        : m_ServiceName(std::move(serviceName)), m_Priority(priority), m_Advertisement(std::move(advertisement)),
          m_AdvertisementStatus(std::move(listener)) {}

    const std::string& GetServiceName() const { return m_ServiceName; }
    int GetPriority() const { return m_Priority; }
    const std::shared_ptr<AdWrapper>& GetAdvertisement() const { return m_Advertisement; }
    const std::shared_ptr<AdStatusListener>& GetListener() const { return m_AdvertisementStatus; }

private:
    std::string m_ServiceName;
    int m_Priority = 0;
    std::shared_ptr<AdWrapper> m_Advertisement;
    std::shared_ptr<AdStatusListener> m_AdvertisementStatus;
};

}
