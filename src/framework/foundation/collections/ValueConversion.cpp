/*
 * Reads loosely typed values, a JSON value or a `std::any`, as one wanted type, and returns
 * nothing rather than throwing when that fails. A `std::any` is first turned into a `JsonValue`,
 * which the header's `ConvertValue` then passes to the conversion for its target. Number texts go
 * through one parser that allows group separators, except where an integer is wanted from a text.
 * The `CastValue` forms stand apart: they convert nothing and throw on the wrong kind.
 */
#include "framework/foundation/collections/ValueConversion.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kelto {

using namespace Engine;

namespace {

// "-1,234.5" becomes "-1234.5" before it is parsed. In ",5" and "1.5,0" the comma stays in the
// text handed to `ParseDouble`.
std::optional<double> ParseGroupedNumber(std::string_view source) {
    std::string text = Strings::Trim(source);
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "-Infinity") return text[0] == '-' ? -HUGE_VAL : HUGE_VAL;

    // Group separators count only after a digit of the whole part.
    const std::size_t firstDigit = text.find_first_not_of("+-");
    const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    // For an empty text `firstDigit` is npos, so the comparison fails before the text is indexed.
    if (firstDigit < wholeEnd && text[firstDigit] != ',')
        text.erase(std::remove(text.begin(), text.begin() + wholeEnd, ','), text.begin() + wholeEnd);
    return Strings::ParseDouble(text);
}

std::optional<std::int64_t> ParseMembers(const std::string& text, const EnumTable& members) {
    // A number is taken as the value itself, without a check that a member has it.
    if (const auto number = Strings::ParseInt(text)) return *number;
    std::int64_t combined = 0;
    for (const std::string& name : Strings::Split(text, ',')) {
        const auto member = members.Find(Strings::Trim(name), false);
        if (!member) return std::nullopt;
        // Names combine as flags: members 1 and 4 give 5. One unknown name fails the whole text.
        combined |= *member;
    }
    return combined;
}

// The type must match exactly, and the fold stops at the first match. A type that is not listed
// leaves the result empty.
template <class... Kinds>
std::optional<JsonValue> FromOneOf(const std::any& value) {
    std::optional<JsonValue> json;
    (void)((value.type() == typeid(Kinds) && (json.emplace(std::any_cast<const Kinds&>(value)), true)) || ...);
    return json;
}

template <class T>
T Held(const T* held, bool acceptsEmpty = false) {
    if (!held && !acceptsEmpty) throw InvalidCastError();
    return held ? *held : T();
}

}

std::optional<bool> Conversion::ToBool(const JsonValue& value) {
    if (value.AsBool()) return *value.AsBool();
    if (value.AsNumber()) return *value.AsNumber() != 0;
    return value.AsText() ? Strings::ParseBool(*value.AsText()) : std::nullopt;
}

std::optional<std::int64_t> Conversion::ToInteger(const JsonValue& value) {
    // Text does not pass through a double, which holds every whole number exactly only up to 2^53.
    if (value.AsText()) return Strings::ParseLong(*value.AsText());
    const std::optional<double> number = ToDouble(value);
    // Written as a negation so that NaN, which fails every comparison, is refused too. The bound
    // keeps `llrint` within 64 bits.
    if (!number || !(std::abs(*number) < 0x1p63)) return std::nullopt;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::llrint(*number);
}

std::optional<double> Conversion::ToDouble(const JsonValue& value) {
    if (value.AsBool()) return *value.AsBool() ? 1 : 0;
    if (value.AsNumber()) return *value.AsNumber();
    return value.AsText() ? ParseGroupedNumber(*value.AsText()) : std::nullopt;
}

std::optional<int> Conversion::ParseWholeNumber(std::string_view text) {
    const std::optional<double> number = ParseGroupedNumber(text);
    // "2.5" fails the comparison, and so does NaN, which never equals itself. Infinity passes it
    // but is then refused by the range check in `ToInteger`.
    return number && *number == std::trunc(*number) ? ConvertValue<int>(*number) : std::nullopt;
}

std::optional<std::int64_t> Conversion::ToEnum(const JsonValue& value, const EnumTable& members) {
    if (value.AsText()) return ParseMembers(*value.AsText(), members);

    std::vector<std::int64_t> values = members.GetValues();
    // Compared as unsigned, negative members come last: -1, 0 and 2 are ordered 0, 2, -1, so
    // position 2 gives -1.
    std::ranges::sort(values, {}, [](std::int64_t member) { return static_cast<std::uint64_t>(member); });
    const std::optional<std::int64_t> position = ToInteger(value);
    if (!position || *position < 0 || *position >= std::ssize(values)) return std::nullopt;
    return values[*position];
}

std::optional<JsonValue> Conversion::ToJsonValue(const std::any& value) {
    if (!value.has_value()) return JsonValue();
    // A float goes through its short text, so that 0.1f reads as "0.1" and not with the noise of widening.
    if (const float* number = std::any_cast<float>(&value); number && std::isfinite(*number))
        return JsonValue(Strings::ParseDouble(fmt::to_string(*number)).value_or(*number));
    // `float` is still listed for infinities and NaN, which the branch above lets through.
    return FromOneOf<std::string, const char*, std::string_view, bool, int, unsigned, std::int64_t, std::uint64_t,
                     float, double, std::nullptr_t, JsonValue>(value);
}

template <>
bool CastValue(const JsonValue& value) {
    // Null throws here and for a double, as neither passes the second argument that lets null
    // become an empty value.
    return Held(value.AsBool());
}

template <>
double CastValue(const JsonValue& value) {
    return Held(value.AsNumber());
}

template <>
std::string CastValue(const JsonValue& value) {
    return Held(value.AsText(), value.IsNull());
}

template <>
Hashtable CastValue(const JsonValue& value) {
    return Held(value.AsTable(), value.IsNull());
}

template <>
ArrayList CastValue(const JsonValue& value) {
    return Held(value.AsList(), value.IsNull());
}

}
