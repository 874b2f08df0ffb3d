/*
 * Checks that an enumeration member made by macro carries its field's name as text, and that a
 * dictionary loaded from XML rows keeps the first row of a repeated key.
 */
#include "framework/foundation/values/EditableSerializableDictionary.h"
#include "framework/foundation/values/TypeSafeEnum.h"

#include <gmock/gmock.h>

namespace Kelto {
namespace {

struct eMood : TypeSafeEnum {
    using TypeSafeEnum::TypeSafeEnum;

    static const eMood HAPPY;
    static const eMood SLEEPY;
};
DEFINE_ENUM_MEMBER(eMood, HAPPY);
DEFINE_ENUM_MEMBER(eMood, SLEEPY);

TEST(ValueTypes, AMemberIsNamedAfterItsField) {
    const std::string name = eMood::SLEEPY;
    EXPECT_EQ(name, "SLEEPY");
    EXPECT_FALSE(eMood::HAPPY == eMood::SLEEPY);
}

TEST(ValueTypes, TheFirstRowOfAKeyWins) {
    EditableSerializableDictionary<std::string, int> dictionary;
    LoadContext context;
    ReadField(dictionary,
              XmlNode::Parse(R"(<rows><Item key="A" value="1" /><Item key="B" /><Item key="A" value="3" /></rows>)"),
              context);
    EXPECT_THAT(dictionary.GetKeys(), testing::ElementsAre("A", "B"));
    EXPECT_THAT(dictionary.GetValues(), testing::ElementsAre(1, 0));
    EXPECT_THROW(dictionary.Add("B", 2), ArgumentError);

    // The stored pair is A with 1. Contains compares the value too and says no, while Remove goes
    // by the key alone and takes the entry out.
    const std::pair<std::string, int> other{"A", 3};
    EXPECT_FALSE(dictionary.Contains(other));
    EXPECT_TRUE(dictionary.Remove(other));
}

}
}
