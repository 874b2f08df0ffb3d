#include "servers/WebService.h"

namespace Servers {

std::string WebRequest::GetParameter(const std::string& name) const {
    const auto found = Parameters.find(name);
    return found == Parameters.end() ? std::string() : found->second;
}

void WebService::SetFaults(Faults faults) {
    const std::lock_guard lock(m_Lock);
    m_Faults = std::move(faults);
    m_FaultsChanged.notify_all();
}

Faults WebService::GetFaults() const {
    const std::lock_guard lock(m_Lock);
    return m_Faults;
}

std::vector<WebRequest> WebService::GetRequests() const {
    const std::lock_guard lock(m_Lock);
    return m_Requests;
}

WebResponse WebService::Serve(const WebRequest& request) {
    std::unique_lock lock(m_Lock);
    m_Requests.push_back(request);
    m_FaultsChanged.wait(lock, [this] { return !m_Faults.Silent; });
    if (m_Faults.Answer) return *m_Faults.Answer;
    try {
        return Answer(request);
    } catch (const std::exception& error) {
        return {400, error.what()};
    }
}

}
