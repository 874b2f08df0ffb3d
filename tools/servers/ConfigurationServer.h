#pragma once

#include "engine/core/StrictJson.h"
#include "engine/crypto/RsaKey.h"
#include "servers/WebService.h"

namespace Servers {

/// Answers "/query" with a signed document for each requested key, under a key pair made at start.
class ConfigurationServer : public WebService {
public:
    /// As an RSAKeyValue element.
    std::string GetPublicKey() const { return m_Key.ToXml(); }

    /// `json` is an object; the server adds its ":hash".
    void SetDocument(const std::string& key, std::string json);
    /// Keys without a document of their own are looked up here, as "KEY_GooglePlay.json" or "KEY.json".
    void SetFolder(std::string folder);
    /// Where the client is said to be. An empty country leaves the location out.
    void SetLocation(std::string country, std::string region = "");
    /// Makes every signature wrong.
    void SetForging(bool isForging);

private:
    WebResponse Answer(const WebRequest& request) override;
    Engine::StrictJson AnswerKey(const std::string& key, const std::string& cachedHash) const;
    std::optional<std::string> FindDocument(const std::string& key) const;

    const Engine::RsaKey m_Key = Engine::RsaKey::Generate();
    std::map<std::string, std::string> m_Documents;
    std::string m_Folder;
    std::string m_Country = "US";
    std::string m_Region;
    bool m_IsForging = false;
};

}
