#include "framework/downloads/requests/AssetDownloadRequestHeaders.h"

#include "framework/downloads/settings/AssetDownloaderConfiguration.h"

#include <array>

namespace Kelto::Downloads {

std::string RequestHeaderHelper::EnumToString(RequestHeader header) {
    static const std::array<const char*, 12> names = {"Accept-Ranges", "Cache-Control", "Connection",  "Content-Length",
                                                      "Content-Type",  "Date",          "ETag",        "Last-Modified",
                                                      "Server",        "Via",           "X-Amz-Cf-Id", "X-Cache"};
    const auto index = static_cast<std::size_t>(header);
    return index < names.size() ? names[index] : std::string();
}

AssetDownloadRequestHeaders::AssetDownloadRequestHeaders() {
    if (const auto configuration = Settings::AssetDownloaderConfiguration::Instance())
        for (const std::string& pair : configuration->GetSignedCookiePairs())
            Add("Cookie", pair);
}

void AssetDownloadRequestHeaders::Add(const std::string& name, const std::string& value) {
    std::vector<std::string>& values = _headers[name];
    if (std::ranges::find(values, value) == values.end()) values.push_back(value);
}

Engine::OrderedMap<std::string, std::string> AssetDownloadRequestHeaders::GetHeaders() const {
    Engine::OrderedMap<std::string, std::string> headers;
    for (const auto& [name, values] : _headers) {
        const char* separator = name == "Cookie" ? ";" : ",";
        std::string joined;
        for (const std::string& value : values)
            joined += (joined.empty() ? "" : separator) + value;
        headers.insert_or_assign(name, joined);
    }
    return headers;
}

}
