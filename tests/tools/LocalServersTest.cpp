#include "engine/core/Strings.h"
#include "engine/core/Uri.h"
#include "engine/crypto/Encoding.h"
#include "engine/net/HttpRequest.h"
#include "engine/storage/FileSystem.h"
#include "support/Online.h"

namespace Engine {
namespace {

class LocalServer : public Testing::EngineTest {
protected:
    std::shared_ptr<HttpRequest> Run(std::shared_ptr<HttpRequest> request) {
        request->Send();
        EXPECT_TRUE(StepUntilReal([&] { return request->IsDone(); }));
        return request;
    }

    std::shared_ptr<HttpRequest> Get(const std::string& path) { return Run(HttpRequest::Get(Servers.GetUrl(path))); }

    Testing::Online Servers{*this};
};

TEST_F(LocalServer, SignsConfigurationsForThePublishedKey) {
    const auto query = [&](const std::string& keys) {
        return StrictJson::Parse(Get("query?v=1.0&s=" + Uri::EscapeDataString(keys))->GetBody());
    };
    Servers.Configuration.SetDocument("Menus", R"({"Title": "Crème"})");
    const StrictJson answer = query(R"(["Menus:stale","Missing"])");
    EXPECT_EQ(answer["query"]["s"].ToString(), R"(["Menus","Missing"])");
    EXPECT_NE(answer["Missing"]["error"].AsString(), "");

    const auto payload = Strings::Split(answer["Menus"].AsString(), '\0');
    ASSERT_EQ(payload.size(), 2u);
    EXPECT_TRUE(RsaKey::FromXml(SettingsFile::GetText("servers.configurationPublicKey"))
                    .Verify(DigestKind::Sha256, Encoding::ToAscii(payload[0]), Encoding::FromBase64(payload[1])));

    const std::string hash = StrictJson::Parse(payload[0])[":hash"].AsString();
    EXPECT_EQ(query("[\"Menus:" + hash + "\"]")["Menus"].AsString(), ":hash:same");
}

TEST_F(LocalServer, KeepsAUsersValuesForTheOwnerOfThePrivateId) {
    const std::string validate = "live/login?userId=&operation=validate&privateId=secret&canAssignNewId=";
    EXPECT_EQ(Get(validate + "False")->GetBody(), "");
    const std::string user = Get(validate + "True")->GetBody();
    EXPECT_EQ(Get(validate + "False")->GetBody(), user);
    EXPECT_EQ(Get("live/login?operation=doesidexist&userId=" + user)->GetBody(), "True");

    const auto put = [&](const char* operation, const char* privateId, const std::string& keys) {
        StrictJson body = StrictJson::Object().Set("operation", operation).Set("userId", user);
        body.Set("privateId", privateId).Set("tableName", "Scores").Set("content", "{\"SaveKeys\":[" + keys + "]}");
        return Run(HttpRequest::Put(Servers.GetUrl("live/login"), body.ToString()));
    };
    EXPECT_EQ(put("update", "secret", R"({"KeyName":"Stars","Type":"INT","Value":"3"})")->GetResponseCode(), 200);
    EXPECT_EQ(put("update", "guess", R"({"KeyName":"Stars","Type":"INT","Value":"0"})")->GetResponseCode(), 403);
    EXPECT_EQ(put("read", "", "")->GetBody(),
              R"({"TableName":"Scores","SaveKeys":[{"KeyName":"Stars","Type":"UNKNOWN","Value":"3"}]})");
}

TEST_F(LocalServer, ServesItsFolderAndNothingOutsideIt) {
    FileSystem::Write(GetFolder() / "public/prod/a.txt", "abc");
    Servers.Content.SetFolder(GetFolder() / "public");
    EXPECT_EQ(Get("prod/a.txt")->GetResponseHeader("ETag"), "\"900150983cd24fb0d6963f7d28e17f72\"");
    for (const std::string& path :
         {std::string("/../local-servers.ini"), "/" + (GetFolder() / "local-servers.ini").string()})
        EXPECT_EQ(Servers.Content.Serve({"GET", path}).Status, 404) << path;
}

}
}
