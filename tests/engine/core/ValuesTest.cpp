/*
 * Covers the small value helpers: number and text conversion, enum names, rounding, angles and
 * random numbers. The expected results fix conventions that other code can depend on, such as
 * invariant number formats, half-to-even rounding and an excluded upper bound. Each test stands
 * alone and shares no state with the others.
 */
#include "engine/core/Enums.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

#include <gmock/gmock.h>

#include <set>
#include <tuple>

namespace Engine {
namespace {

// The gap between 0 and 5 provides values that have no name.
enum class eFlavour { PLAIN, BERRY = 5 };
ENUM_NAMES(eFlavour, PLAIN, BERRY)

TEST(Strings, NumbersAreReadWholeAndWrittenInvariantly) {
    EXPECT_EQ(Strings::ParseFloat(" +1.5 "), 1.5f);
    // The whole text must be a number that fits; 99999999999 is above the int limit of
    // 2,147,483,647.
    for (const char* text : {"", "1,5", "12px", "+-1", "99999999999"})
        EXPECT_EQ(Strings::ParseInt(text), std::nullopt) << text;
    // Doubled braces stand for single ones, and 0.1f is written in its shortest float form,
    // without the digits a widening to double would add.
    EXPECT_EQ(Strings::Format("{1} {{{0}}} {2} {3}", 0.1f, true, 1e20, "cups"), "True {0.1} 1E+20 cups");
    for (const char* pattern : {"{", "}", "{1}", "{x}"})
        EXPECT_THROW(Strings::Format(pattern, 1), FormatError) << pattern;
}

TEST(Strings, HandlesUnicodeAndMalformedBytes) {
    EXPECT_EQ(Strings::ToUpper("crème brûlée 糕🧁"), "CRÈME BRÛLÉE 糕🧁");
    // Each malformed sequence gives one replacement character, not one per byte: an overlong zero,
    // a surrogate and a cut-off character make three.
    EXPECT_EQ(Strings::DecodeUtf8("a\xC0\x80\xED\xA0\x80\xE2\x82"), U"a\uFFFD\uFFFD\uFFFD");
    // Plain ASCII and other text must compare alike, also where a letter maps to one of another length.
    const std::tuple<const char*, const char*, bool> cases[] = {{"Berry", "bERRY", true},
                                                                {"berry", "berries", false},
                                                                {"a-1_z", "A-1_Z", true},
                                                                {"a@", "A`", false},
                                                                {"[", "{", false},
                                                                {"\u0131", "I", true},
                                                                {"\u017Fugar", "SUGAR", true},
                                                                {"cr\u00E8me", "CR\u00C8ME", true},
                                                                {"", "", true}};
    // @ and ` differ by just the bit that separates upper from lower case, as do [ and {, so that
    // bit may be ignored for letters alone. The dotless i takes two bytes and its capital one, so
    // unequal lengths do not prove unequal texts.
    for (const auto& [a, b, equal] : cases) {
        EXPECT_EQ(Strings::EqualsIgnoreCase(a, b), equal) << a << " " << b;
        EXPECT_EQ(Strings::EqualsIgnoreCase(a, b), Strings::ToUpper(a) == Strings::ToUpper(b)) << a << " " << b;
    }
}

TEST(Enums, NamesGoBothWays) {
    EXPECT_EQ(EnumName(eFlavour::BERRY), "BERRY");
    // A value without a name is written as its number.
    EXPECT_EQ(EnumName(static_cast<eFlavour>(2)), "2");
    EXPECT_EQ(ParseEnum<eFlavour>("berry"), std::nullopt);
    EXPECT_EQ(ParseEnum<eFlavour>("berry", true), eFlavour::BERRY);
}

TEST(Math, RoundsHalvesToEvenAndReadsAnglesInOneTurn) {
    EXPECT_EQ(Math::RoundToInt(2.5), 2);
    EXPECT_EQ(Math::RoundToInt(3.5), 4);
    const std::pair<Vector3, Vector3> cases[] = {
        {{0, 0, -30}, {0, 0, 330}}, {{0, 0, 720}, {0, 0, 0}}, {{20, 200, -45}, {20, 200, 315}}};
    // Angles come back from 0 up to 360, so -45 reads as 315. A result just under 360 in place of
    // 0 would fail, as the distance does not wrap round.
    for (const auto& [set, read] : cases)
        EXPECT_LT(glm::distance(Math::ToEuler(Math::FromEuler(set)), read), 0.001f) << set.z;
}

TEST(Random, IntegersExcludeTheTopAndASavedStateReplays) {
    RandomSource source(3);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(source.Range(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    // An empty range returns its lower bound.
    EXPECT_EQ(source.Range(4, 4), 4);

    // The copy carries the generator's state, so both give the same next value without disturbing
    // each other.
    RandomSource saved = source;
    EXPECT_EQ(saved.Value(), source.Value());
}

}
}
