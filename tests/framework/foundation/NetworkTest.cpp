/*
 * Checks the time client against a local time server and the reachability service against
 * simulated device reports. NetworkTime collects answers and time-outs through its callbacks, and
 * the tests step the engine until one of them arrives. The number of requests that reached the
 * server then shows how often the client really asked. Reachability is tested by changing the
 * network status and comparing what is answered with what is announced.
 */
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/network/NtpClient.h"
#include "framework/foundation/network/NtpDatagram.h"
#include "framework/foundation/time/UpdateRunner.h"
#include "support/Online.h"

namespace Kelto::NetworkTests {

using Reachability = Testing::EngineTest;

class NetworkTime : public Testing::EngineTest {
protected:
    // Passes the same two callback objects on each call, which is what lets the client recognise a
    // repeated caller. The runner is created before the request is made.
    void Ask() {
        UpdateRunner::CreateInstance();
        Client.RequestInternetTime(OnAnswer, OnTimeout, 1);
    }

    NtpClient Client;
    std::vector<DateTime> Answers;
    int Timeouts = 0;
    const Callback<void(DateTime)> OnAnswer = Unowned([this](DateTime time) { Answers.push_back(time); });
    const Callback<> OnTimeout = Unowned([this] { ++Timeouts; });
};

TEST_F(NetworkTime, PacketsFollowTheStandard) {
    // The first byte packs the leap indicator, version and mode: 0 << 6 | 4 << 3 | 3 = 0x23. The
    // other 47 of the 48 bytes are zero in a new request.
    std::string bytes = NtpDatagram(NtpMode::Client, NtpVersion::V4, LeapSecondIndicator::NoWarning).GetBytes();
    EXPECT_EQ(bytes, "\x23" + std::string(47, '\0'));
    // The transmit time starts at byte 40: four bytes of seconds, then four of binary fraction,
    // both big-endian. A fraction of 0x80000000 is one half, hence the 500 ms. The length is given
    // because the literal contains a zero byte.
    bytes.replace(40, 5, "\xE5\xF4\xC4\x00\x80", 5);
    EXPECT_EQ(NtpDatagram(bytes).GetTransmitTimestamp(), 0xE5F4C400ull * 1000 + 500);
    // Eight bytes from offset 41 would end at 49, one past the packet.
    EXPECT_THROW(NtpDatagram::ToTimestamp(bytes, 41), ArgumentOutOfRangeError);
    EXPECT_THROW(NtpDatagram(bytes + "x"), ArgumentError);
}

TEST_F(NetworkTime, CallersShareOneExchange) {
    Testing::Online servers(*this);
    servers.Time.SetTime(DateTime(2031, 5, 6, 12, 0, 0));
    Ask();
    Ask();
    // A new callback object, so it is answered in its own right. The two calls of Ask share one,
    // so three requests give two answers from a single exchange. The missing time-out callback is
    // allowed.
    Client.RequestInternetTime(Unowned([this](DateTime time) { Answers.push_back(time); }), nullptr, 1);
    ASSERT_TRUE(StepUntilReal([this] { return !Answers.empty(); }));
    ASSERT_EQ(Answers.size(), 2u);
    EXPECT_EQ(Answers[0].ToString("yyyy-MM-dd HH:mm"), "2031-05-06 12:00");
    EXPECT_EQ(servers.Time.GetRequestCount(), 1);
}

TEST_F(NetworkTime, BadAnswersEndInATimeOutAfterFiveAttempts) {
    using enum Servers::TimeServer::eMode;
    Testing::Online servers(*this);
    int rounds = 0;
    // One request makes five attempts but reports one time-out. The server's count runs on through
    // the rounds, so it reads 5, 10 and 15.
    for (const auto mode : {SILENT, UNSYNCHRONIZED, TRUNCATED}) {
        servers.Time.SetMode(mode);
        Ask();
        ++rounds;
        ASSERT_TRUE(StepUntilReal([&] { return Timeouts == rounds; }));
        EXPECT_EQ(servers.Time.GetRequestCount(), 5 * rounds);
    }
    EXPECT_THAT(Answers, testing::IsEmpty());

    servers.Time.SetMode(GARBLED);
    Ask();
    ASSERT_TRUE(StepUntilReal([&] { return !Answers.empty(); }));
    EXPECT_EQ(Answers[0].ToString("yyyy-MM-dd HH:mm:ss"), "1948-01-14 19:13:30") << "only the time is read";
}

TEST_F(NetworkTime, AnUnknownHostIsLookedUpAgainByEveryAttempt) {
    // No test server is set up here, so the host cannot be found. Five log entries show that a
    // failed lookup is not remembered between attempts.
    Ask();
    ASSERT_TRUE(StepUntilReal([this] { return Timeouts == 1; }));
    EXPECT_EQ(TakeLog("Caught SocketException. Cannot connect to server."), 5);
}

TEST_F(Reachability, FollowsTheDevicesReportsAndTheTestersKnobs) {
    const auto reachability = KeltoInternetReachability::Instance();
    std::vector<bool> changes;
    reachability->ReachabilityChanged.Add(Unowned([&](bool isReachable) { changes.push_back(isReachable); }));
    Step(3);
    EXPECT_FALSE(reachability->IsInternetReachable());

    SettingsFile::Set("network.status", "carrier");
    EXPECT_TRUE(reachability->IsInternetReachable()) << "even before the device has reported";
    Step(3);
    // Repeats what is already known, so no second change is announced.
    reachability->InternetIsReachableCallback("TRUE");
    EXPECT_EQ(changes, std::vector{true});

    // The fail rate alters the answer only: neither setting it to 1 nor back to 0 adds to the
    // changes. It is back at 0 before the next report, so that the following false comes from the
    // report alone.
    KeltoInternetReachability::SetFailRate(1);
    EXPECT_FALSE(reachability->IsInternetReachable());
    KeltoInternetReachability::SetFailRate(0);
    reachability->SetNetworkReachability(NetworkStatus::NotReachable);
    EXPECT_FALSE(reachability->IsInternetReachable());
    EXPECT_EQ(changes, (std::vector{true, false}));
}

}
