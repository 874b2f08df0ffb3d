#pragma once

#include "servers/WebService.h"

namespace Servers {

/// The cross-promotion network's API: it answers a search-ads attribution with the campaign the install came from.
class NetworkApi : public WebService {
public:
    static constexpr const char* LivePath = "/live/v2/ios-search-ads-attribution";
    static constexpr const char* DevelopmentPath = "/dev/v2/ios-search-ads-attribution";

    static bool IsNetworkPath(const std::string& path) { return path == LivePath || path == DevelopmentPath; }

private:
    WebResponse Answer(const WebRequest& request) override;
};

}
