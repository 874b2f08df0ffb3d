/*
 * Pins down how values are read out of JSON tables and parameter maps when the stored kind differs
 * from the wanted one. Each conversion case goes through a helper that stores one value, reads it
 * back and compares; the later tests cover copying, merging, deep equality and shuffling. The
 * default has two roles, standing in for a missing key and for a value that cannot be converted,
 * but a stored null does not always lead to it.
 */
#include "framework/foundation/collections/DictionaryExtensions.h"

#include <gmock/gmock.h>

namespace Kelto {
namespace {

// The values are out of order on purpose: sorted as unsigned numbers they run A 0, B 5, C 10,
// MINUS, and a number read as a position follows that order, not the declared one.
enum class eSpaced { C = 10, A = 0, B = 5, MINUS = -1 };
ENUM_NAMES(eSpaced, C, A, B, MINUS)

template <class T>
void ExpectReads(T defaultValue, const std::vector<std::pair<JsonValue, T>>& cases) {
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(GetValue(Hashtable{{"key", stored}}, "key", defaultValue), expected) << stored.ToString();
    // An absent key is checked on each call, whatever the cases hold.
    EXPECT_EQ(GetValue(Hashtable(), "key", defaultValue), defaultValue);
}

TEST(TypedReads, ConvertBetweenKindsOrGiveTheDefault) {
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range is tested
    // after rounding: 2147483647.5 becomes 2147483648 and falls back to the default, while
    // -2147483648.5 becomes INT_MIN and still fits.
    ExpectReads<int>(-7, {{2.5, 2},
                          {3.5, 4},
                          {-2.5, -2},
                          {1e10, -7},
                          {2147483647.5, -7},
                          {-2147483648.5, INT_MIN},
                          {NAN, -7},
                          {" +12 ", 12},
                          {"12.0", -7},
                          {"1,000", -7},
                          {true, 1},
                          {nullptr, -7},
                          {ArrayList(), -7}});
    ExpectReads<bool>(false, {{0.1, true}, {NAN, true}, {" TRUE ", true}, {"1", false}});
    ExpectReads<bool>(true, {{0, false}, {"false", false}, {nullptr, true}});
    // Float texts accept group commas and exponents, which int texts refuse. A double too large
    // for float turns into infinity instead of the default.
    ExpectReads<float>(-7, {{"1.5", 1.5f}, {"1,000.5e1", 10005}, {1e300, INFINITY}, {"1.5x", -7}, {false, 0}});
    ExpectReads<std::string>(
        "?", {{true, "True"}, {3, "3"}, {1.0 / 3, "0.333333333333333"}, {nullptr, ""}, {Hashtable(), "?"}});
    // Null reads as an empty list, as it reads as an empty string above, and not as the default; a
    // table is the wrong kind and does give the default.
    ExpectReads<ArrayList>({7}, {{ArrayList{1, "a"}, {1, "a"}}, {Hashtable(), {7}}, {nullptr, {}}});
}

TEST(TypedReads, EnumerationsTakeNamesFromTextsAndPositionsFromNumbers) {
    const auto other = eSpaced{99};
    // The number 1 is a position and gives B, but the text "1" is the raw value 1. Names match by
    // exact case, and a comma list joins the bits: 5 | 10 is 15.
    ExpectReads(other, {{1, eSpaced::B},
                        {3, eSpaced::MINUS},
                        {4, other},
                        {"1", eSpaced{1}},
                        {"C", eSpaced::C},
                        {"c", other},
                        {" B , C", eSpaced{15}},
                        {"", other},
                        {nullptr, other}});
}

TEST(TypedReads, ServeParameterTablesToo) {
    const auto shared = std::make_shared<int>(4);
    const Engine::OrderedMap<std::string, std::any> parameters{
        {"text", std::string("12")}, {"literal", "true"}, {"float", 0.1f},
        {"enum", eSpaced::B},        {"name", "C"},       {"object", shared}};
    EXPECT_EQ(GetValue(parameters, "text", 0), 12);
    EXPECT_TRUE(GetValue(parameters, "literal", false));
    EXPECT_EQ(GetValue(parameters, "float", ""), "0.1");
    EXPECT_EQ(GetValue<eSpaced>(parameters, "enum"), eSpaced::B);
    EXPECT_EQ(GetValue<eSpaced>(parameters, "name"), eSpaced::C);
    EXPECT_EQ(GetValue<std::shared_ptr<int>>(parameters, "object"), shared);
    EXPECT_EQ(GetValue<std::shared_ptr<int>>(parameters, "text"), nullptr);
    EXPECT_TRUE(ValueEquals(parameters, "text", "12"));
    // Comparing does not convert: the same entry that reads as the int 12 above is unequal to 12.
    EXPECT_FALSE(ValueEquals(parameters, "text", 12));
}

TEST(TypedReads, CopiesFailOnWrongKindsAndDuplicateKeys) {
    Hashtable table{{"texts", ArrayList{"a", nullptr}}, {"TEXTS", ArrayList{"a", 1}}};
    EXPECT_THAT(GetArray<std::string>(table, "texts"), testing::ElementsAre("a", ""));
    EXPECT_THROW(GetArray<std::string>(table, "TEXTS"), InvalidCastError);
    EXPECT_EQ(ToDictionary(table, &JsonValue::IsNull).size(), 2u);
    // Both keys are five characters long, so using the length as the new key collides.
    EXPECT_THROW(ToDictionary(table, &std::string::length, &JsonValue::IsNull), Engine::ArgumentError);

    const Hashtable more{{"before", 1}, {"texts", 2}, {"after", 3}};
    EXPECT_THROW(AddRange(table, more), Engine::ArgumentError);
    // Without overwriting, merging stops at the first clash and keeps what it has already added:
    // "before" is in, "after" was not reached.
    EXPECT_TRUE(table.contains("before") && !table.contains("after"));
    AddRange(table, more, true);
    EXPECT_TRUE(ValueEquals(table, "texts", 2));
}

TEST(TypedReads, ValuesCopyDeeplyAndCompareInAnyMemberOrder) {
    const JsonValue original = Hashtable{{"a", 1}, {"inner", std::map<std::string, int>{{"b", 2}}}};
    JsonValue copy = original;
    copy.AsTable()->at("inner").AsTable()->at("b") = 3;
    EXPECT_NE(copy, original);
    EXPECT_EQ(original, JsonValue(Hashtable{{"inner", Hashtable{{"b", 2}}}, {"a", 1}}));
}

TEST(ListExtensions, ShuffleIsRepeatableAndShortListsDrawNothing) {
    const std::vector<int> sorted{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> first = sorted, second = sorted, single{1};
    Engine::RandomSource one(5), other(5);
    // If a list of one drew a number, the two equally seeded sources would be out of step here and
    // the results below would differ.
    Shuffle(single, one);
    Shuffle(first, one);
    Shuffle(second, other);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, sorted);
    Sort(first);
    EXPECT_EQ(first, sorted);
    EXPECT_EQ(GetRandom(std::vector<std::string>()), "");
}

}
}
