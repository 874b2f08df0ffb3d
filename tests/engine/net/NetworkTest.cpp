/*
 * Runs HTTP requests, host lookups and datagrams against local test servers that can be told to
 * misbehave. Most tests pass a request to Run, which sends it, steps the engine until the
 * completion arrives and checks that there is exactly one. The fixture keeps the latest request,
 * so result, error and body can be examined afterwards. What the servers recorded shows whether a
 * refused request ever reached them.
 */
#include "engine/net/Network.h"

#include "engine/crypto/Certificate.h"
#include "engine/net/HostLookup.h"
#include "engine/net/HttpDownloadHandler.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/UdpSocket.h"
#include "support/Online.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Holds the servers and the state of one request at a time. Begin and Finish are separate so that
// a test can act while a request is under way; Run joins them.
class Net : public Testing::EngineTest {
protected:
    Net() { Servers.Content.SetFile("prod/my pie.png", Picture); }

    /// Sends the request and waits for its one completion.
    HttpRequest& Run(const std::shared_ptr<HttpRequest>& request) {
        Begin(request);
        return Finish();
    }

    void Begin(const std::shared_ptr<HttpRequest>& request) {
        Completions = 0;
        Request = request;
        Request->Completed.Add(Unowned([this](HttpRequest&) { ++Completions; }));
        Request->Send();
        // Sending must not complete on the spot, even on failure, so that callers can rely on the
        // completion coming from a later step.
        EXPECT_EQ(Completions, 0);
    }

    HttpRequest& Finish() {
        EXPECT_TRUE(StepUntilReal([&] { return Completions > 0; }));
        // Two further steps give a wrongly repeated completion the chance to show itself.
        Step(2);
        EXPECT_EQ(Completions, 1);
        return *Request;
    }

    std::shared_ptr<HttpRequest> GetPicture() { return HttpRequest::Get(Servers.GetUrl("prod/my pie.png")); }

    Testing::Online Servers{*this};
    // The zero bytes reveal code that treats a body as terminated text. Together there are 5000
    // bytes, which the size tests build on.
    const std::string Picture = std::string(3000, 'a') + std::string(2000, '\0');
    std::shared_ptr<HttpRequest> Request;
    int Completions = 0;
};

struct RecordingHandler : HttpDownloadHandler {
    void ReceiveContentLength(std::uint64_t length) override { Length = length; }
    // The chunk is stored before OnChunk decides, so Data includes the one that was refused.
    // Returning false stops the transfer.
    bool ReceiveData(std::string_view chunk) override {
        Data += chunk;
        return OnChunk();
    }
    void CompleteContent() override { IsComplete = true; }
    float GetProgress() const override { return 0.25f; }

    std::function<bool()> OnChunk = [] { return true; };
    std::uint64_t Length = 0;
    std::string Data;
    bool IsComplete = false;
};

TEST_F(Net, FetchesBodiesHeadersAndRanges) {
    EXPECT_EQ(Run(GetPicture()).GetResult(), HttpResult::Success);
    EXPECT_EQ(Request->GetBody(), Picture);
    EXPECT_EQ(Request->GetError(), "");

    // A HEAD answer announces the length without sending a body, and header names are found
    // whatever their case.
    EXPECT_EQ(Run(HttpRequest::Head(Servers.GetPlainUrl("prod/my%20pie.png"))).GetResponseHeader("content-length"),
              "5000");
    EXPECT_EQ(Request->GetDownloadedBytes(), 0u);

    const auto rest = GetPicture();
    // Starting at offset 2999 leaves the last letter and the 2000 zeros.
    rest->SetHeader("Range", "bytes=2999-");
    EXPECT_EQ(Run(rest).GetResponseCode(), 206);
    EXPECT_EQ(rest->GetBody(), Picture.substr(2999));
    // A line break in a value would begin another header, so it is refused when set, before
    // anything is sent.
    EXPECT_THROW(rest->SetHeader("Cookie", "a\r\nHost: b"), ArgumentError);
}

TEST_F(Net, UploadsAndReportsErrorStatuses) {
    Run(HttpRequest::Post(Servers.GetUrl("prod/x"), Picture));
    EXPECT_EQ(Servers.Content.GetRequests().back().Method, "POST");
    EXPECT_EQ(Servers.Content.GetRequests().back().Body, Picture);

    // An error status is a result of its own kind: the server did answer, so the code and a
    // message are available.
    EXPECT_EQ(Run(HttpRequest::Get(Servers.GetUrl("missing"))).GetResult(), HttpResult::ProtocolError);
    EXPECT_EQ(Request->GetResponseCode(), 404);
    EXPECT_THAT(Request->GetError(), HasSubstr("404"));
}

TEST_F(Net, FollowsRedirectsOnlyOnTheSameHostAndNeverOutOfHttpsOrToFiles) {
    // Makes the login address answer with a redirect to the given URL, and requests it over HTTPS
    // or, if isPlain is set, over plain HTTP.
    const auto redirectedTo = [&](const std::string& url, bool isPlain = false) -> HttpRequest& {
        Servers.Accounts.SetFaults({.Answer = Servers::WebResponse{302, "moved", "text/plain", {{"Location", url}}}});
        return Run(HttpRequest::Get(isPlain ? Servers.GetPlainUrl("live/login?privateId=secret")
                                            : Servers.GetUrl("live/login?privateId=secret")));
    };
    EXPECT_EQ(redirectedTo(Servers.GetUrl("prod/my%20pie.png")).GetBody(), Picture);
    EXPECT_EQ(Request->GetResponseCode(), 200);
    EXPECT_EQ(redirectedTo("/prod/my%20pie.png").GetBody(), Picture);
    // Same machine, but the step from HTTPS down to HTTP is refused.
    EXPECT_EQ(redirectedTo(Servers.GetPlainUrl("prod/my%20pie.png")).GetResult(), HttpResult::ConnectionError);
    EXPECT_EQ(Run(HttpRequest::Get("file:///etc/passwd")).GetResult(), HttpResult::ConnectionError);

    // The same server under another name is another host, and hears nothing of the first request.
    const std::size_t asked = Servers.Content.GetRequests().size();
    std::string elsewhere = Servers.GetPlainUrl("prod/my%20pie.png?privateId=secret");
    elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "localhost");
    for (const std::string& url :
         {elsewhere, std::string("http://cdn.kelto.example./x"), std::string("//localhost/x")}) {
        SCOPED_TRACE(url);
        // The first request is plain HTTP, so the rule about leaving HTTPS cannot be what stops
        // it. The error text confirms that the host was the reason.
        EXPECT_EQ(redirectedTo(url, true).GetResult(), HttpResult::ConnectionError);
        EXPECT_THAT(Request->GetError(), HasSubstr("redirect to another host"));
    }
    EXPECT_EQ(Servers.Content.GetRequests().size(), asked);
}

TEST_F(Net, ABodyLargerThanAllowedEndsTheRequestWhetherAnnouncedOrNot) {
    // An announced length can be refused from the header alone. A hidden one shows only as the
    // bytes are counted, and even then the stored body must stay within the limit.
    for (const bool hidesLength : {false, true}) {
        SCOPED_TRACE(hidesLength);
        Servers.Content.SetFaults({.HidesLength = hidesLength});
        const auto request = GetPicture();
        request->SetMaximumSize(4999);
        EXPECT_EQ(Run(request).GetResult(), HttpResult::DataProcessingError);
        EXPECT_THAT(request->GetError(), HasSubstr(hidesLength ? "passed the 4999 bytes" : "announces 5000 bytes"));
        EXPECT_LE(request->GetBody().size(), 4999u);

        const auto exact = GetPicture();
        // The limit is inclusive: 5000 bytes pass a maximum of 5000.
        exact->SetMaximumSize(5000);
        EXPECT_EQ(Run(exact).GetBody(), Picture);
    }
}

TEST_F(Net, StreamsToAHandlerWhichMayStopOrFail) {
    // Returns the handler for inspection, while the request stays available in the fixture.
    const auto stream = [&](std::function<bool()> onChunk) {
        auto handler = std::make_shared<RecordingHandler>();
        handler->OnChunk = std::move(onChunk);
        const auto request = GetPicture();
        request->SetDownloadHandler(handler);
        Run(request);
        return handler;
    };
    Servers.Content.SetFaults({.PausePerKilobyte = 10ms});
    const auto whole = stream([] { return true; });
    EXPECT_EQ(whole->Length, 5000u);
    EXPECT_EQ(whole->Data, Picture);
    EXPECT_TRUE(whole->IsComplete);
    // With a handler in place the request keeps no body of its own.
    EXPECT_EQ(Request->GetBody(), "");

    // A handler that stops the transfer is not told of completion, and the request counts as a
    // connection error.
    EXPECT_FALSE(stream([] { return false; })->IsComplete);
    EXPECT_EQ(Request->GetResult(), HttpResult::ConnectionError);

    // The return type must be spelled out, since a body that just throws would deduce void. An
    // exception is logged once and gives a different result from a plain stop.
    stream([]() -> bool { throw Error("disk full"); });
    EXPECT_EQ(Request->GetResult(), HttpResult::DataProcessingError);
    EXPECT_EQ(TakeLog("disk full"), 1);

    Servers.Content.SetFaults({.CutAfterBytes = 1500});
    const auto cut = stream([] { return true; });
    // Bytes received before the cut stay with the handler, which therefore must not take data as
    // complete until CompleteContent.
    EXPECT_EQ(cut->Data.size(), 1500u);
    EXPECT_FALSE(cut->IsComplete);
    EXPECT_EQ(Request->GetResult(), HttpResult::ConnectionError);
}

TEST_F(Net, ASilentServerIsWaitedForUntilAnAbortOrATimeOut) {
    Servers.Content.SetFaults({.Silent = true});
    Begin(GetPicture());
    // Waits until the server has seen the request, so that the abort meets one that is really in
    // progress.
    ASSERT_TRUE(StepUntilReal([&] { return !Servers.Content.GetRequests().empty(); }));
    StepSeconds(60);
    // -1 means no answer yet; after the abort it turns to 0.
    EXPECT_EQ(Request->GetResponseCode(), -1);
    Request->Abort();
    EXPECT_EQ(Finish().GetResult(), HttpResult::ConnectionError);
    EXPECT_EQ(Request->GetResponseCode(), 0);

    const auto impatient = GetPicture();
    impatient->SetTimeout(0.1f);
    EXPECT_THAT(Run(impatient).GetError(), HasSubstr("Timeout"));

    // With the servers stopped, the connection itself fails.
    Servers.StopWeb();
    EXPECT_EQ(Run(GetPicture()).GetResult(), HttpResult::ConnectionError);
}

TEST_F(Net, AnUntrustedCertificateIsRefusedUnlessAValidatorAcceptsIt) {
    const auto pinnedTo = [&](const std::string& key) {
        const auto request = GetPicture();
        // The key is captured by copy because the fixture holds on to the request after this
        // function returns.
        request->SetCertificateValidator(
            [=](std::string_view der) { return Certificate::GetPublicKeyHex(der) == key; });
        return Run(request).GetResult();
    };
    EXPECT_EQ(pinnedTo("00"), HttpResult::ConnectionError);
    std::string otherName = GetPicture()->GetUrl();
    // The same server under a name its certificate does not cover is refused.
    EXPECT_THAT(Run(HttpRequest::Get(otherName.replace(otherName.find("127.0.0.1"), 9, "localhost"))).GetError(),
                HasSubstr("certificate"));

    // With no trusted certificates left, the validator alone decides. The request after it has no
    // validator and fails.
    SettingsFile::Set("network.trustedCertificates", "");
    EXPECT_EQ(pinnedTo(Servers.GetCertificateKey()), HttpResult::Success);
    EXPECT_THAT(Run(GetPicture()).GetError(), HasSubstr("certificate"));
    // Of the four attempts only the accepted one reached the server, so a refusal comes before the
    // request is sent.
    EXPECT_EQ(Servers.Content.GetRequests().size(), 1u);
}

TEST_F(Net, ResolvesAHostAndExchangesDatagrams) {
    const HostLookup lookup("localhost");
    ASSERT_TRUE(StepUntilReal([&] { return lookup.IsDone(); }));
    EXPECT_THAT(lookup.GetAddresses(), testing::Contains("127.0.0.1"));

    // The seconds since 1900 are chosen so that their upper three bytes read ABC, highest first,
    // at offset 40 of the reply. The lowest byte is left out of the comparison.
    Servers.Time.SetTime(DateTime(1900, 1, 1).AddSeconds(0x41424300));
    UdpSocket socket("127.0.0.1", Servers.Time.GetPort());
    // Receiving does not wait; with nothing there it returns empty.
    EXPECT_FALSE(socket.TryReceive());
    socket.Send("\x23" + std::string(47, '\0'));
    std::optional<std::string> reply;
    ASSERT_TRUE(StepUntilReal([&] { return (reply = socket.TryReceive()).has_value(); }));
    ASSERT_EQ(reply->size(), 48u);
    EXPECT_EQ(reply->substr(40, 3), "ABC");
}

TEST_F(Net, NothingIsContactedWhileOfflineOrUnderExample) {
    // Trailing dots and upper case must not let a name slip past the rule for example hosts.
    for (const char* host : {"time.kelto.example", "time.kelto.example.", "TIME.KELTO.EXAMPLE..", "example"})
        EXPECT_THROW(HostLookup(host).GetAddresses(), SocketError) << host;
    EXPECT_THAT(Run(HttpRequest::Get("https://cdn.kelto.example./a.png")).GetError(), HasSubstr("resolve"));

    // Being offline bars even the local servers, for requests, lookups and sockets alike.
    SettingsFile::Set("network.status", "none");
    EXPECT_EQ(Run(GetPicture()).GetResult(), HttpResult::ConnectionError);
    EXPECT_THAT(Servers.Content.GetRequests(), testing::IsEmpty());
    EXPECT_THROW(HostLookup("localhost").GetAddresses(), SocketError);
    EXPECT_THROW(UdpSocket("127.0.0.1", Servers.Time.GetPort()), SocketError);
}

}
}
