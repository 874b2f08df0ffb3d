/*
 * Feeds the account service's reader with very large, malformed or empty answers and checks both
 * the result and the cost. Each test builds a body, passes it to Read, and gets back the table or
 * the error together with the processor time of the slowest frame. The server fault must be set
 * before the request leaves, since it is what supplies the body.
 */
#include "framework/data/cloud/CloudRequest.h"
#include "support/Online.h"

#include <chrono>
#include <ctime>

namespace Kelto {
namespace {

using Saving::CloudRequest;
using Saving::CloudRequestError;
using Saving::TableKey;
using Servers::WebResponse;

/// Hostile answers to a read of the account service.
class CloudAnswers : public Testing::EngineTest {
protected:
    // One of Table and Error is set once the request has settled; both are empty if it never does.
    struct Outcome {
        std::optional<TableKey> Table;
        std::optional<CloudRequestError> Error;
        /// The main thread's processor seconds in the longest frame while the answer was awaited and read: the work a
        /// frame did itself, not the time that a busy machine kept it waiting.
        double LongestFrame = 0;
    };

    Outcome Read(std::string answer) {
        Online.Accounts.SetFaults({.Answer = WebResponse{200, std::move(answer)}});
        Outcome outcome;
        // The callbacks write into a local through references. The loop below therefore has to
        // outlast the request, and its thirty seconds are the bound on that.
        CloudRequest::Read(Online.GetUrl("live/login"), "ann", TableKey{"Scores"},
                           Unowned([&](const TableKey& table) { outcome.Table = table; }),
                           Unowned([&](const CloudRequestError& error) { outcome.Error = error; }));
        const auto isSettled = [&] { return outcome.Table || outcome.Error; };
        for (const auto until = Clock::now() + std::chrono::seconds(30); !isSettled() && Clock::now() < until;) {
            const double start = GetThreadSeconds();
            Step();
            outcome.LongestFrame = std::max(outcome.LongestFrame, GetThreadSeconds() - start);
            // The pause gives other threads time to work on the answer. It costs no processor time
            // here, so it does not count towards LongestFrame.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(isSettled());
        return outcome;
    }

    // The value is inserted as raw JSON: a caller who wants a text passes the quotes too, as in
    // "7" with its quotes, while null goes in bare.
    static std::string Records(int count, const std::string& value) {
        std::string records;
        for (int i = 0; i < count; ++i)
            records += fmt::format(R"({}{{"KeyName":"STARS_{}","Type":"INT","Value":{}}})", i ? "," : "", i, value);
        return R"({"TableName":"Scores","SaveKeys":[)" + records + "]}";
    }

    static double GetThreadSeconds() {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    }

    using Clock = std::chrono::steady_clock;
    Testing::Online Online{*this};
};

TEST_F(CloudAnswers, ALargeAnswerIsReadAsideFromTheFrames) {
    // About the size of the answer that once held the frames up for most of a minute.
    const std::string answer = Records(10'000, R"("7")");
    // A record takes about 50 bytes with its comma, so 10,000 of them come to nearly 500,000. The
    // check keeps the test from passing on a small body.
    EXPECT_GT(answer.size(), 450'000u);
    const Outcome outcome = Read(answer);
    ASSERT_TRUE(outcome.Table);
    EXPECT_EQ(outcome.Table->SaveKeys.size(), 10'000u);
    EXPECT_EQ(outcome.Table->SaveKeys.back().KeyName, "STARS_9999");
    EXPECT_LT(outcome.LongestFrame, 0.1);
}

TEST_F(CloudAnswers, ABadAnswerIsLoggedByAnExcerptAndRecordsWithoutValuesOnceWithACount) {
    const Outcome garbage = Read("<html>" + std::string(1'000'000, 'x'));
    ASSERT_TRUE(garbage.Error);
    for (const LogEntry& entry : GetLog())
        EXPECT_LT(entry.Message.size(), 1000u);
    EXPECT_EQ(TakeLog("Raw data is: <html>xxx"), 1);

    const Outcome empty = Read(Records(20'000, "null"));
    ASSERT_TRUE(empty.Table);
    EXPECT_TRUE(empty.Table->SaveKeys.empty());
    // TakeLog removes what it counts. The 20,000 bad records share one entry, named after the
    // first of them, so the shorter search that follows finds nothing.
    EXPECT_EQ(TakeLog("invalid type for key: STARS_0 and its type: INT (20000 keys in all)"), 1);
    EXPECT_EQ(TakeLog("invalid type for key"), 0);
}

TEST_F(CloudAnswers, AnAnswerLargerThanAnyTableIsCutOff) {
    // Nine million blanks exceed the limit of 8,000,000 bytes, and the error message has to name
    // that limit.
    const Outcome outcome = Read(std::string(9'000'000, ' '));
    ASSERT_TRUE(outcome.Error);
    EXPECT_EQ(outcome.Error->Result, HttpResult::DataProcessingError);
    EXPECT_THAT(outcome.Error->ErrorMessage, testing::HasSubstr("more than the 8000000 allowed"));
}

}
}
