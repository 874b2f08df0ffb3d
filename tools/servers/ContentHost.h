#pragma once

#include "servers/WebService.h"

namespace Servers {

/// Serves files to GET and HEAD, with ranges, and with the MD5 of each as its ETag.
class ContentHost : public WebService {
public:
    /// `path` has no leading "/".
    void SetFile(const std::string& path, std::string bytes);
    /// Paths without a file of their own are looked up here.
    void SetFolder(std::string folder);

private:
    WebResponse Answer(const WebRequest& request) override;
    std::optional<std::string> FindFile(const std::string& path) const;

    std::map<std::string, std::string> m_Files;
    std::string m_Folder;
};

}
