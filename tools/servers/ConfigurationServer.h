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
    /// Looked in before that folder, the last one added first.
    void AddFolder(std::string folder);
    /// Where the client is said to be. An empty country leaves the location out.
    void SetLocation(std::string country, std::string region = "");
    /// Makes every signature wrong.
    void SetForging(bool isForging);
    /// Puts each user who asks for "ABTest" into this group, unless the request's "ab" shows a group already: that
    /// one is kept, as a server running a test keeps its users where they are. An empty name assigns none.
    void SetTestGroup(std::string name, std::string variant = {}, std::vector<std::string> configurations = {});

private:
    WebResponse Answer(const WebRequest& request) override;
    Engine::StrictJson AnswerKey(const std::string& key, const std::string& cachedHash,
                                 const std::string& abParameter) const;
    std::optional<std::string> FindDocument(const std::string& key) const;
    /// The document "ABTest" with the user's group in it.
    std::optional<std::string> AssignGroup(std::optional<std::string> document, const std::string& abParameter) const;

    const Engine::RsaKey m_Key = Engine::RsaKey::Generate();
    std::map<std::string, std::string> m_Documents;
    std::string m_Folder;
    std::vector<std::string> m_AddedFolders;
    std::string m_Country = "US";
    std::string m_Region;
    bool m_IsForging = false;
    Engine::StrictJson m_TestGroup;
};

}
