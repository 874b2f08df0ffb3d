/*
 * Sends real HTTP requests from the engine's client to servers running on this machine and checks
 * their answers: signed configurations, user accounts, static files, body limits and stalled
 * connections. The fixture holds the servers, and its Run steps the engine until a request has
 * finished. Some tests call a service directly instead, to see a path exactly as written or to
 * count the requests that reached it.
 */
#include "engine/core/Strings.h"
#include "engine/core/Uri.h"
#include "engine/crypto/Encoding.h"
#include "engine/net/HttpRequest.h"
#include "engine/storage/FileSystem.h"
#include "support/Online.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace Engine {
namespace {

class LocalServer : public Testing::EngineTest {
protected:
    // The wait is an EXPECT, so a request that never finishes fails the test but is still
    // returned, and the caller goes on to read whatever it holds.
    std::shared_ptr<HttpRequest> Run(std::shared_ptr<HttpRequest> request) {
        request->Send();
        EXPECT_TRUE(StepUntilReal([&] { return request->IsDone(); }));
        return request;
    }

    std::shared_ptr<HttpRequest> Get(const std::string& path) { return Run(HttpRequest::Get(Servers.GetUrl(path))); }

    // As a member it is built after the EngineTest base that it is given, and destroyed before
    // that base.
    Testing::Online Servers{*this};
};

TEST_F(LocalServer, SignsConfigurationsForThePublishedKey) {
    // The list of keys is JSON, so its brackets, quotes and colons are escaped before they go into
    // the URL.
    const auto query = [&](const std::string& keys) {
        return StrictJson::Parse(Get("query?v=1.0&s=" + Uri::EscapeDataString(keys))->GetBody());
    };
    Servers.Configuration.SetDocument("Menus", R"({"Title": "Crème"})");
    // A key may carry the hash of the copy that the client already has, after a colon. Here the
    // hash matches nothing, so the whole document comes back, and the echoed query names plain
    // "Menus" without the suffix.
    const StrictJson answer = query(R"(["Menus:stale","Missing"])");
    EXPECT_EQ(answer["query"]["s"].ToString(), R"(["Menus","Missing"])");
    EXPECT_NE(answer["Missing"]["error"].AsString(), "");

    // The answer is the signed text, a zero character and the signature in Base64. The signature
    // is checked over the ASCII form of the text, although the title has a letter outside ASCII.
    const auto payload = Strings::Split(answer["Menus"].AsString(), '\0');
    ASSERT_EQ(payload.size(), 2u);
    EXPECT_TRUE(RsaKey::FromXml(SettingsFile::GetText("servers.configurationPublicKey"))
                    .Verify(DigestKind::Sha256, Encoding::ToAscii(payload[0]), Encoding::FromBase64(payload[1])));

    // Sending back the hash found inside the document shows the other branch: an up-to-date client
    // gets a short marker instead of the content.
    const std::string hash = StrictJson::Parse(payload[0])[":hash"].AsString();
    EXPECT_EQ(query("[\"Menus:" + hash + "\"]")["Menus"].AsString(), ":hash:same");
}

TEST_F(LocalServer, KeepsAUsersValuesForTheOwnerOfThePrivateId) {
    // The string ends at the last parameter so that each call can append True or False. The order
    // of the calls matters: an unknown private id gives nothing, then True assigns a user, and
    // only after that does False find the same one.
    const std::string validate = "live/login?userId=&operation=validate&privateId=secret&canAssignNewId=";
    EXPECT_EQ(Get(validate + "False")->GetBody(), "");
    const std::string user = Get(validate + "True")->GetBody();
    EXPECT_EQ(Get(validate + "False")->GetBody(), user);
    EXPECT_EQ(Get("live/login?operation=doesidexist&userId=" + user)->GetBody(), "True");

    const auto put = [&](const char* operation, const char* privateId, const std::string& keys) {
        // The content is itself JSON passed as a string inside the JSON body, so it is escaped a
        // second time by ToString.
        StrictJson body = StrictJson::Object().Set("operation", operation).Set("userId", user);
        body.Set("privateId", privateId).Set("tableName", "Scores").Set("content", "{\"SaveKeys\":[" + keys + "]}");
        return Run(HttpRequest::Put(Servers.GetUrl("live/login"), body.ToString()));
    };
    EXPECT_EQ(put("update", "secret", R"({"KeyName":"Stars","Type":"INT","Value":"3"})")->GetResponseCode(), 200);
    EXPECT_EQ(put("update", "guess", R"({"KeyName":"Stars","Type":"INT","Value":"0"})")->GetResponseCode(), 403);
    // The value is still 3, so the refused write of 0 changed nothing. Reading works with an empty
    // private id, and the type comes back as UNKNOWN although INT was sent.
    EXPECT_EQ(put("read", "", "")->GetBody(),
              R"({"TableName":"Scores","SaveKeys":[{"KeyName":"Stars","Type":"UNKNOWN","Value":"3"}]})");
}

TEST_F(LocalServer, ServesItsFolderAndNothingOutsideIt) {
    FileSystem::Write(GetFolder() / "public/prod/a.txt", "abc");
    Servers.Content.SetFolder(GetFolder() / "public");
    EXPECT_EQ(Get("prod/a.txt")->GetResponseHeader("ETag"), "\"900150983cd24fb0d6963f7d28e17f72\"");
    // Serve is called directly so that no client or URL can tidy the path first. The second path
    // puts a slash before a full path: if only that slash were stripped, joining the rest to the
    // folder would discard the folder, because the right side of a filesystem join wins when it is
    // absolute.
    for (const std::string& path :
         {std::string("/../local-servers.ini"), "/" + (GetFolder() / "local-servers.ini").string()})
        EXPECT_EQ(Servers.Content.Serve({"GET", path}).Status, 404) << path;

    // A link may lead within the folder, but not out of it.
    std::filesystem::create_symlink(GetFolder() / "local-servers.ini", GetFolder() / "public/prod/out.txt");
    // This link leads back up to the served folder, so /prod/up/prod/a.txt resolves to
    // public/prod/a.txt, which is still inside.
    std::filesystem::create_symlink(GetFolder() / "public", GetFolder() / "public/prod/up");
    // A relative target is resolved from the folder of the link itself, here public/prod.
    std::filesystem::create_symlink("a.txt", GetFolder() / "public/prod/in.txt");
    EXPECT_EQ(Servers.Content.Serve({"GET", "/prod/out.txt"}).Status, 404);
    EXPECT_EQ(Servers.Content.Serve({"GET", "/prod/up/prod/a.txt"}).Body, "abc");
    EXPECT_EQ(Servers.Content.Serve({"GET", "/prod/in.txt"}).Body, "abc");
}

TEST_F(LocalServer, RefusesBodiesTooLargeOrCompressedAndRecordsTheStartOfLargeOnes) {
    const auto put = [&](std::string body, const std::string& encoding = "") {
        const auto request = HttpRequest::Put(Servers.GetUrl("live/login"), std::move(body));
        request->SetHeader("Content-Type", "application/json");
        if (!encoding.empty()) request->SetHeader("Content-Encoding", encoding);
        return Run(request)->GetResponseCode();
    };
    // Three megabytes of spaces are accepted and reach the service, which then finds no operation
    // in them. The record keeps only the first LARGEST_KEPT_BODY bytes of such a body.
    EXPECT_EQ(put(std::string(3 << 20, ' ')), 400) << "read as null, which is no operation";
    ASSERT_EQ(Servers.Accounts.GetRequests().size(), 1u);
    EXPECT_EQ(Servers.Accounts.GetRequests().back().Body.size(), Servers::WebService::LARGEST_KEPT_BODY);

    // Nine megabytes are turned away with another status, so the limit on bodies lies between the
    // two sizes.
    EXPECT_EQ(put(std::string(9 << 20, ' ')), 413);
    // A few hundred bytes that would grow to a gigabyte.
    EXPECT_EQ(put(std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8) + std::string(300, '\0'), "gzip"), 415);
    // The count still stands at the one request from the first put, which shows that both refusals
    // came before the service recorded anything.
    EXPECT_EQ(Servers.Accounts.GetRequests().size(), 1u) << "neither reached the service";
}

TEST_F(LocalServer, SlowClientsLeaveTheOthersServedUntilTheyAreCutOff) {
    const std::string url = Servers.GetPlainUrl("prod/a.txt");
    // The last colon of the URL stands before the port, and stoi stops at the slash that follows
    // the digits. This holds as long as the path has no colon of its own.
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    Servers.Content.SetFile("prod/a.txt", "abc");
    std::vector<int> slow;
    for (int client = 0; client < 16; ++client) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The blank line that ends the headers is left out on purpose, so the server has to go on
        // waiting for the rest of each of these requests.
        const std::string begun = "GET /prod/a.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        ASSERT_EQ(send(socket, begun.data(), begun.size(), 0), std::ssize(begun));
        slow.push_back(socket);
    }
    // The clock starts once all sixteen connections are stalled. The answer must come within a
    // second, so a server that first waited for any of them to time out would fail.
    const auto start = std::chrono::steady_clock::now();
    const auto request = HttpRequest::Get(url);
    request->SetTimeout(3);
    EXPECT_EQ(Run(request)->GetBody(), "abc");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    // Each of them is cut off once it has said nothing for a few seconds.
    for (const int socket : slow) {
        // Without this limit recv could block forever on a connection that is never closed. It
        // returns 0 when the server closes, a positive count if a reply came first, and -1 when
        // ten seconds pass in silence.
        const timeval patience{.tv_sec = 10, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        char reply[256];
        EXPECT_GE(recv(socket, reply, sizeof reply, 0), 0) << "still held open";
        close(socket);
    }
}

}
}
