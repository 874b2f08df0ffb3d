/*
 * Pins down how versions, addresses, JSON and XML are read from text, and what is refused. Most
 * tests pair an input with its exact canonical output, so a change in spelling, order or escaping
 * shows up at once. Parse reports bad input by throwing, and TryParse by an empty result. For XML
 * the whole error message is compared, including the line it blames.
 */
#include "engine/core/Errors.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Uri.h"
#include "engine/core/Version.h"
#include "engine/core/XmlNode.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace Engine {
namespace {

TEST(Version, HasTwoToFourNumbersAndComparesByThem) {
    EXPECT_EQ(Version::Parse("5.00").ToString(), "5.0");
    EXPECT_EQ(Version::Parse("1.2.0.4").ToString(), "1.2.0.4");
    // A number that is left out ranks below a zero, so 1.2 and 1.2.0 are not equal.
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    // Parts compare as numbers; as text, 1.10 would come before 1.9.9.
    EXPECT_LT(Version::Parse("1.9.9"), Version::Parse("1.10"));
    for (const char* text : {"", "13", "1.", "1.-2", "1.2.3.4.5", "1.2-dev"})
        EXPECT_FALSE(Version::TryParse(text)) << text;
}

TEST(Uri, BringsAddressesIntoCanonicalForm) {
    // Scheme and host become lower case, a default port is dropped and an empty path becomes a
    // slash. Escaped dots count as dots, and climbing stops at the root: the third path leaves
    // "a", then has nowhere higher to go. A lone percent sign is escaped, while a valid escape
    // such as %41 stays as written.
    for (const auto& [text, canonical] : {
             std::pair{"HTTPS://Host.Example:443", "https://host.example/"},
             {"http://host:8080/a/./b/../my pie.png?x=é#top", "http://host:8080/a/my%20pie.png?x=%C3%A9#top"},
             {"http://host/a/%2e%2E/../../100%/%41", "http://host/100%25/%41"},
             {"mailto:cook@host?subject=Hi there", "mailto:cook@host?subject=Hi%20there"},
         })
        EXPECT_EQ(Uri(text).GetAbsoluteUri(), canonical);
    // Relative paths, a missing host, a space in the host, a port that is no number, and dots
    // followed by an escaped slash are all refused.
    for (const char* text :
         {"", "prod/x.png", "/x:y", "https://", "http://a b/", "http://host:x/", "http://host/..%2Fx"})
        EXPECT_FALSE(Uri::TryParse(text)) << text;

    // In a file path the characters %, # and ? belong to the name, so they must not turn into an
    // escape, a fragment or a query.
    EXPECT_EQ(Uri::FromFilePath("/data/50%25 #1?.png").GetLocalPath(), "/data/50%25 #1?.png");
    EXPECT_EQ(Uri::EscapeDataString("a b&é%41-._~"), "a%20b%26%C3%A9%2541-._~");
    // A stray or cut-off percent sign stands for itself.
    for (const auto& [escaped, plain] :
         std::vector<std::pair<std::string, std::string>>{{"a%20b%26%C3%A9%2541-._~", "a b&é%41-._~"},
                                                          {"100%", "100%"},
                                                          {"%zz%4", "%zz%4"},
                                                          {"%%41", "%A"},
                                                          {"", ""}})
        EXPECT_EQ(Uri::UnescapeDataString(escaped), plain) << escaped;
}

TEST(StrictJson, KeepsOrderAndReadsLikeASerializer) {
    const std::string text = R"({"z":[1,2.5,"7"],"Name":"é\u0000","big":9007199254740993,"none":null})";
    const StrictJson json = StrictJson::Parse("\xEF\xBB\xBF" + text);
    EXPECT_EQ(json.ToString(), text);
    // The number is 2 to the power of 53 plus 1, which a double cannot hold, so whole numbers must
    // not pass through one. Member names are found whatever their case.
    EXPECT_EQ(json["BIG"].AsInt64(), 9'007'199'254'740'993);
    EXPECT_EQ(json["z"].GetItems()[2].AsInt(), 7);
    // A missing member gives a value that can be indexed again, so a whole chain needs just one
    // fallback at its end.
    EXPECT_EQ(json["missing"]["deeper"].AsString("fallback"), "fallback");

    // Reading throws rather than cutting a value down: this one exceeds an int, and the next has a
    // fraction.
    EXPECT_THROW(json["big"].AsInt(), FormatError);
    EXPECT_THROW(json["z"].GetItems()[1].AsInt(), FormatError);
    EXPECT_THROW(json["Name"].GetItems(), FormatError);
    // The 100,000 open brackets must be turned down by a depth limit before they can exhaust the
    // stack. 64 levels, tested below, have to stay within that limit.
    for (const std::string& bad : {std::string("{\"a\":1,}"), text + "x", std::string(100'000, '[')})
        EXPECT_FALSE(StrictJson::TryParse(bad));
    EXPECT_TRUE(StrictJson::TryParse(std::string(64, '[') + std::string(64, ']')));
    // A repeated name keeps its first place but takes its last value.
    EXPECT_EQ(StrictJson::Parse(R"({"a":1,"b":2,"a":3})").ToString(), R"({"a":3,"b":2})");
    // This is one more than twice the largest signed 64-bit number, so it falls back to a real.
    EXPECT_EQ(StrictJson::Parse("18446744073709551615").GetKind(), StrictJson::Kind::Real);
}

TEST(StrictJson, ReadsInTimeInProportionToTheText) {
    // Wide arrays and wide objects, each of 40,000 members: the reader that took time in the square of the length
    // needed well over a minute for the first in this build.
    std::string array = "[", object = "{";
    for (int i = 0; i < 40'000; ++i) {
        array += fmt::format(R"({}{{"key":{},"name":"x"}})", i ? "," : "", i);
        object += fmt::format(R"({}"k{}":{})", i ? "," : "", i, i);
    }
    for (const std::string& text : {array + "]", object + "}"}) {
        const auto start = std::chrono::steady_clock::now();
        const StrictJson json = StrictJson::Parse(text);
        // Only the parsing is timed, as the texts are built beforehand. The bound is wide so that
        // a slow machine passes while quadratic growth does not.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
        EXPECT_EQ(json.GetKind() == StrictJson::Kind::Array ? json.GetItems().size() : json.GetMembers().size(),
                  40'000u);
    }
}

}
}

namespace Engine {
namespace {

/// A broken file is blamed where the mistake is, not on the end tag or the end of file where the parser notices it.
TEST(XmlNode, AMistakeThatShowsOnlyFurtherOnIsBlamedWhereItWasMade) {
    // The second and third cases hide a > in a comment and in a quoted attribute, where it must
    // not end a tag. In the third both <a> and <c> are open at </r>, and the innermost is blamed.
    const std::pair<const char*, const char*> cases[] = {
        {"<r>\n <steps>\n  <Mixing a='1'>\n  <Bake />\n </steps>\n</r>",
         "Bad:3: <Mixing> is not closed before </steps>"},
        {"<r>\n <steps>\n  <Mixing>\n   <!-- a > b -->\n  </Mixing>\n</r>", "Bad:2: <steps> is not closed before </r>"},
        {"<r>\n <a x='>'>\n  <b/>\n <c>\n</r>", "Bad:4: <c> is not closed before </r>"},
        {"<r>\n <!-- note\n <Bake />\n</r>", "Bad:2: A comment is not closed"},
        {"<r>\n <Mixing a=1 />\n</r>", "Bad:2: Error parsing element attribute"},
    };
    for (const auto& [xml, message] : cases)
        EXPECT_THAT([&] { XmlNode::Parse(xml, "Bad"); }, testing::ThrowsMessage<LoadError>(testing::StrEq(message)))
            << xml;
}

}
}
