#include "servers/ContentHost.h"

#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"

namespace Servers {

using namespace Engine;

void ContentHost::SetFile(const std::string& path, std::string bytes) {
    const std::lock_guard lock(m_Lock);
    m_Files[path] = std::move(bytes);
}

void ContentHost::SetFolder(std::string folder) {
    const std::lock_guard lock(m_Lock);
    m_Folder = std::move(folder);
}

WebResponse ContentHost::Answer(const WebRequest& request) {
    if (request.Method != "GET" && request.Method != "HEAD") return {405, "Only GET and HEAD are served"};
    const auto bytes = FindFile(request.Path.substr(1));
    if (!bytes) return {404, R"(<?xml version="1.0"?><Error><Code>NotFound</Code></Error>)", "application/xml"};

    const std::string tag = '"' + Encoding::ToLowerHex(Digest::Of(DigestKind::Md5, *bytes)) + '"';
    return {200, *bytes, "application/octet-stream", {{"ETag", tag}, {"Accept-Ranges", "bytes"}}};
}

std::optional<std::string> ContentHost::FindFile(const std::string& path) const {
    std::string folder;
    {
        const std::lock_guard lock(m_Lock);
        if (const auto found = m_Files.find(path); found != m_Files.end()) return found->second;
        folder = m_Folder;
    }
    return ReadInside(folder, path);
}

}
