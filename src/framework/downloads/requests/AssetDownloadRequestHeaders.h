#pragma once

#include "engine/core/OrderedMap.h"

#include <string>
#include <vector>

namespace Kelto::Downloads {

/// The headers that the content network's answers carry, by the names that requests read.
enum class RequestHeader {
    AcceptRanges,
    CacheControl,
    Connection,
    ContentLength,
    ContentType,
    Date,
    ETag,
    LastModified,
    Server,
    Via,
    XAmzCfId,
    XCache
};

class RequestHeaderHelper {
public:
    /// Empty for a value that is not a header.
    static std::string EnumToString(RequestHeader header);
};

/// The headers of one request. A header may carry several values; the content network's signed cookies are there
/// from the start.
class AssetDownloadRequestHeaders {
public:
    AssetDownloadRequestHeaders();

    /// A value that the header has already is not added twice.
    void Add(const std::string& name, const std::string& value);
    /// Each header with its values joined: cookies by ";", the others by ",".
    Engine::OrderedMap<std::string, std::string> GetHeaders() const;

private:
    Engine::OrderedMap<std::string, std::vector<std::string>> _headers;
};

}
