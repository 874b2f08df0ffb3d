#pragma once

#include "servers/AccountServer.h"
#include "servers/ConfigurationServer.h"
#include "servers/ContentHost.h"
#include "servers/LoopbackCertificate.h"
#include "servers/NetworkApi.h"
#include "servers/TimeServer.h"
#include "servers/WebListener.h"

namespace Servers {

/// Local versions of all the servers that the game talks to, on free loopback ports. The three web services share one
/// HTTPS port and one HTTP port.
class LocalServers {
public:
    LocalServers();
    ~LocalServers();

    ConfigurationServer Configuration;
    AccountServer Accounts;
    ContentHost Content;
    NetworkApi Network;
    TimeServer Time;

    /// `path` has no leading "/".
    std::string GetUrl(std::string_view path) const;
    std::string GetPlainUrl(std::string_view path) const;
    /// The certificate's key in the form that is pinned.
    std::string GetCertificateKey() const;

    /// Writes the certificate, and a settings file that points the game here, into a folder. Returns that file's path.
    std::string WriteSettings(const std::string& folder) const;

    /// Switches the maker's network on: its documents, from `programFolder`/content/network/configs/, and the
    /// promoted apps' pictures that the build draws into `programFolder`/generated/network/.
    void ServeNetwork(const std::string& programFolder);

    /// From here on the web ports refuse connections.
    void StopWeb();

private:
    WebService& Route(const std::string& path);

    LoopbackCertificate m_Certificate;
    std::optional<WebListener> m_Secure;
    std::optional<WebListener> m_Plain;
    std::string m_SecureHost;
    std::string m_PlainHost;
};

}
