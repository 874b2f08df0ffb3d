#pragma once

#include "engine/core/StrictJson.h"
#include "servers/WebService.h"

namespace Servers {

/// Pairs private ids with public ones and keeps each user's saved values, in memory: the operations validate,
/// doesidexist, read and update.
class AccountServer : public WebService {
public:
    void AddUser(const std::string& privateId, const std::string& publicId);

    /// Values are held as they travel, so a text is in Base64.
    void SetValue(const std::string& publicId, const std::string& table, const std::string& key,
                  Engine::StrictJson value);
    /// Null when there is none.
    Engine::StrictJson GetValue(const std::string& publicId, const std::string& table, const std::string& key) const;

private:
    using Table = std::map<std::string, Engine::StrictJson>;

    WebResponse Answer(const WebRequest& request) override;
    WebResponse Validate(const WebRequest& request);
    WebResponse DoesIdExist(const WebRequest& request) const;
    /// Both are called with the lock held, given the body and the content that it carries.
    WebResponse Read(const Engine::StrictJson& body, const Engine::StrictJson& content);
    WebResponse Update(const Engine::StrictJson& body, const Engine::StrictJson& content);

    /// By private id.
    std::map<std::string, std::string> m_PublicIds;
    /// By public id and table name.
    std::map<std::pair<std::string, std::string>, Table> m_Tables;
};

}
