/*
 * Turns a service's report into a stored status and an event for its subscribers. A displayed ad
 * also updates the history of locations and ends the wait for an answer before the event is
 * raised, so handlers see the finished state. The timer is made anew for each wait and dropped
 * when stopped.
 */
#include "framework/ads/services/AdStatusListener.h"

#include "framework/ads/AdUtils.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/services/AdvertisementTimerTracker.h"

namespace Kelto::Advertising {

const AdServiceInfo& AdServiceInfo::Empty() {
    static const AdServiceInfo empty{std::make_shared<std::list<std::string>>(std::list<std::string>{"DEFAULT"}), "", 0,
                                     ""};
    return empty;
}

AdStatusListener::AdStatusListener(const std::string& serviceName) : m_Info(AdServiceInfo::Empty()) {
    m_Info.ServiceName = serviceName;
}

AdStatusListener::~AdStatusListener() = default;

AdStatusListener& AdStatusListener::DefaultService() {
    // Never freed: it may be asked for until the very end of the program.
    static AdStatusListener* service = [] {
        auto* listener = new AdStatusListener(DefaultServiceName);
        listener->m_AdTimer = std::make_unique<AdvertisementTimerTracker>(static_cast<float>(DefaultWaitTime));
        return listener;
    }();
    return *service;
}

void AdStatusListener::SendServiceStatus(AdvertisementServiceStatus status) {
    // Set before the event, because handlers get only the listener and read the status from it.
    m_Status = status;
    if (status == AdvertisementServiceStatus::AdDisplayed) {
        std::list<std::string>& served = *m_Info.LocationsServed;
        // Removing the location before putting it in front keeps it in the list once: with B, A
        // served, showing A again gives A, B.
        served.remove(AdvertisementHelper::LocationBeingShown);
        served.push_front(AdvertisementHelper::LocationBeingShown);
        m_Info.LastShownLocation = served.front();
        m_Info.LastShownTime = AdUtils::GetUnixTimestamp();
        StopAdvertisementTimer();
    }
    AdStatusReceived(*this);
}

void AdStatusListener::StartAdvertisementTimer(eTimerType timerType, float seconds) {
    m_AdTimer = std::make_unique<AdvertisementTimerTracker>(seconds);
    m_AdTimer->StartTimer(timerType);
}

void AdStatusListener::StopAdvertisementTimer() {
    // No timer is held before the first wait or after an earlier stop, and a display report may
    // arrive then too.
    if (!m_AdTimer) return;
    m_AdTimer->StopTimer();
    m_AdTimer.reset();
}

}
