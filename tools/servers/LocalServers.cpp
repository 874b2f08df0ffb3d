#include "servers/LocalServers.h"

#include "engine/crypto/Certificate.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

#include <fmt/format.h>

namespace Servers {

using namespace Engine;

namespace {

constexpr std::string_view SETTINGS =
    R"(# Points the game at the local servers. They write this file anew at each start.
[network]
status = local
trustedCertificates = {certificate}

[servers]
fetchConfiguration = true
configuration = https://{host}/
configurationDevelopment = https://{host}/
configurationPublicKey = {publicKey}
account = {host}
accountStaging = {host}
content = {host}
contentDelivery = {host}
networkApi = {host}
time = 127.0.0.1
timePort = {timePort}

[crosspromo]
contentHost = {host}
)";

}

LocalServers::LocalServers() {
    const auto router = [this](const std::string& path) -> WebService& { return Route(path); };
    m_SecureHost = m_Secure.emplace(router, &m_Certificate).GetHost();
    m_PlainHost = m_Plain.emplace(router, nullptr).GetHost();
}

LocalServers::~LocalServers() { StopWeb(); }

void LocalServers::ServeNetwork(const std::string& programFolder) {
    Configuration.AddFolder(Paths::Combine(programFolder, "content/network/configs"));
    Content.SetFolder(Paths::Combine(programFolder, "generated/network"));
}

std::string LocalServers::GetUrl(std::string_view path) const {
    return fmt::format("https://{}/{}", m_SecureHost, path);
}

std::string LocalServers::GetPlainUrl(std::string_view path) const {
    return fmt::format("http://{}/{}", m_PlainHost, path);
}

std::string LocalServers::GetCertificateKey() const { return Certificate::GetPublicKeyHex(m_Certificate.ToDer()); }

std::string LocalServers::WriteSettings(const std::string& folder) const {
    const std::string certificate = Paths::Combine(folder, "local-servers.pem");
    std::string settings = Paths::Combine(folder, "local-servers.ini");
    FileSystem::Write(certificate, m_Certificate.ToPem());
    FileSystem::Write(settings,
                      fmt::format(SETTINGS, fmt::arg("certificate", certificate), fmt::arg("host", m_SecureHost),
                                  fmt::arg("publicKey", Configuration.GetPublicKey()),
                                  fmt::arg("timePort", Time.GetPort())));
    return settings;
}

void LocalServers::StopWeb() {
    // Releases the requests that a silent service is holding.
    for (WebService* service : std::initializer_list<WebService*>{&Configuration, &Accounts, &Content, &Network})
        service->SetFaults({.Answer = WebResponse{503, "Stopping"}});
    m_Secure.reset();
    m_Plain.reset();
}

WebService& LocalServers::Route(const std::string& path) {
    if (path == "/query") return Configuration;
    if (path == "/live/login" || path == "/staging/framework") return Accounts;
    if (NetworkApi::IsNetworkPath(path)) return Network;
    return Content;
}

}
