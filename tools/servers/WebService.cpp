#include "servers/WebService.h"

#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

#include <filesystem>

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

std::optional<std::string> WebService::ReadInside(const std::string& folder, const std::string& path) {
    namespace fs = std::filesystem;
    const std::string file = Engine::Paths::Combine(folder, path);
    if (folder.empty() || !Engine::Paths::IsSafeRelative(path) || !Engine::FileSystem::FileExists(file)) return {};
    std::error_code error;
    const std::string root = fs::canonical(folder, error).string() + "/";
    const std::string target = fs::canonical(file, error).string();
    if (error || !target.starts_with(root)) return {};
    return Engine::FileSystem::ReadBytes(target);
}

WebResponse WebService::Serve(const WebRequest& request) {
    std::unique_lock lock(m_Lock);
    // The record of a huge body keeps its start, which is all that a test looks at.
    WebRequest& kept = m_Requests.emplace_back(request);
    if (kept.Body.size() > LARGEST_KEPT_BODY) kept.Body.resize(LARGEST_KEPT_BODY);
    m_FaultsChanged.wait(lock, [this] { return !m_Faults.Silent; });
    if (m_Faults.Answer) return *m_Faults.Answer;
    lock.unlock();
    try {
        return Answer(request);
    } catch (const std::exception& error) {
        return {400, error.what()};
    }
}

}
