/*
 * Checks what KeltoJson reads, where it reports giving up and which text it writes. Decoding
 * returns the value and leaves its outcome behind in static calls, so a check of
 * LastDecodeSuccessful or GetLastErrorIndex has to come before the next decode. Written text is
 * compared character by character, and an indented tree is decoded again to show that it survives
 * the round trip.
 */
#include "framework/data/json/KeltoJson.h"

#include <gtest/gtest.h>

namespace Kelto::Json {
namespace {

TEST(KeltoJson, ReadsItsLenientGrammar) {
    const std::pair<std::string, JsonValue> cases[] = {
        {R"({,"a":1 "b":[,true,,null false,],"a":2,} rest)",
         Hashtable{{"a", 2}, {"b", ArrayList{true, nullptr, false}}}},
        {R"({x":1})", Hashtable{{"", 1}}},
        {R"({"a":[1,})", Hashtable{{"a", nullptr}}},
        {"[1, 2", nullptr},
        {R"("unfinished)", nullptr},
        {R"("\u12)", nullptr},
        {"[1-, 1e3, -.5, 2.]", ArrayList{-1, 1000, -0.5, 2}},
        {"truex", true},
        {R"("\u00e9\u 41 \/\q\é\uD83D\uDE00\uD83Dx")", "éA/😀\uFFFDx"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(KeltoJson::JSONDecode(text), expected) << text;
        // Holds for the null results too: an array or string cut short decodes to null without
        // counting as an error.
        EXPECT_TRUE(KeltoJson::LastDecodeSuccessful()) << text;
    }
}

TEST(KeltoJson, TellsWhereItGaveUp) {
    // The index counts UTF-16 units, not bytes: in the case with the emoji, é is unit 2, the emoji
    // 3 and 4, the quote 5 and the stray 1 is 6.
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {" \t", 0},
        {"+1", 0},
        {"NaN", 0},
        {R"({"é😀"1})", 6},
        {R"({"a":})", 5},
        {R"({"a":1)", 6},
        {R"([["\uZZZZ"]])", 5},
        {"[1.2.3]", 1},
        {"[-Infinity]", 1},
        {"1e999", 0},
        {std::string(100'000, '['), 256},
    };
    for (const auto& [text, index] : cases) {
        EXPECT_TRUE(KeltoJson::JSONDecode(text).IsNull()) << text;
        EXPECT_EQ(KeltoJson::GetLastErrorIndex(), index) << text.substr(0, 20);
    }
    EXPECT_TRUE(KeltoJsonExtensions::HashtableFromJson("[1]").empty());
}

TEST(KeltoJson, WritesExactText) {
    EXPECT_EQ(KeltoJson::JSONEncode(ArrayList{7, 0.5, 1e14, 1e15, 0.0001, 0.00001, 0.1f, 'c', true, nullptr}),
              R"([7, 0.5, 100000000000000, 1E+15, 0.0001, 1E-05, 0.10000000149011612, "c", true, null])");
    EXPECT_EQ(KeltoJson::JSONEncode("\b\t\n\f\r\"\\/\x7f\x01é😀"),
              R"("\b\t\n\f\r\"\\/\u007f\u0001\u00e9\ud83d\ude00")");

    const Hashtable table{{"B", 1}, {"b", Hashtable{{"z", 1}, {"_", 2}}}, {"a", std::set<std::string>{"x"}}};
    EXPECT_EQ(KeltoJsonExtensions::ToJson(table), R"({"B":1, "b":{"z":1, "_":2}, "a":["x"]})");
    // Sorting reaches nested tables and is not by character code, which would put "B" before "a".
    EXPECT_EQ(KeltoJsonExtensions::ToJson(table, true), R"({"a":["x"], "b":{"_":2, "z":1}, "B":1})");
}

TEST(KeltoJson, IndentsOnlyOutsideStrings) {
    const JsonValue tree = Hashtable{{R"(a "{, \)", ArrayList{1, Hashtable()}}};
    const std::string text = KeltoJson::JSONEncode(tree, true);
    EXPECT_EQ(text, "{\n    \"a \\\"{, \\\\\": [\n        1,\n        {\n            \n        }\n    ]\n}");
    EXPECT_EQ(KeltoJson::JSONDecode(text), tree);
}

}
}
