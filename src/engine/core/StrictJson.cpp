/*
 * Reads JSON text into a tree of values, gives typed access to it and writes it back as text.
 * Reading goes through the library's event parser, whose events a builder assembles with a stack
 * of open containers; writing first converts the tree to the library's own type. The typed readers
 * share one kind check that lets null through, which is how a missing member ends up as the
 * caller's fallback and how a null value can grow into an array or object.
 */
#include "engine/core/StrictJson.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <unordered_map>
#include <utility>

namespace Engine {

namespace {

using LibraryJson = nlohmann::ordered_json;

/// Values are copied and freed recursively, so hostile nesting must not reach the stack's limit.
constexpr int DeepestJsonNesting = 64;

LibraryJson ToLibrary(const StrictJson& value) {
    using Kind = StrictJson::Kind;
    LibraryJson json;
    switch (value.GetKind()) {
    case Kind::Null: break;
    case Kind::Bool: return value.AsBool();
    case Kind::Integer: return value.AsInt64();
    case Kind::Real: return value.AsDouble();
    case Kind::Text: return value.AsString();
    case Kind::Array:
        json = LibraryJson::array();
        for (const StrictJson& item : value.GetItems())
            json.push_back(ToLibrary(item));
        break;
    case Kind::Object:
        json = LibraryJson::object();
        for (const auto& member : value.GetMembers())
            json[member.name] = ToLibrary(member.value);
        break;
    }
    return json;
}

// Blank text parses as null, so the caller's fallback applies. A text that itself holds a quoted
// text is refused, or the number readers would unwrap one layer after another.
StrictJson NumberInText(const std::string& text) {
    StrictJson number = StrictJson::Parse(text);
    if (number.GetKind() == StrictJson::Kind::Text) throw FormatError(fmt::format("{} is not a number.", text));
    return number;
}

}

/// Builds the value as the library reads the text, in one pass: the library's own tree with a callback costs time in
/// the square of the text's length, and each object finds a repeated name through an index of its own.
class StrictJson::Builder : public nlohmann::json_sax<LibraryJson> {
public:
    explicit Builder(StrictJson& root) : m_Root(root) {}

    bool null() override { return Place({}); }
    bool boolean(bool value) override { return Place(value); }
    bool number_integer(number_integer_t value) override { return Place(std::int64_t(value)); }
    // The library reports non-negative integers here. One beyond the signed range becomes a Real:
    // 10000000000000000000 is kept as a double, with a double's precision.
    bool number_unsigned(number_unsigned_t value) override {
        return value < 0x1p63 ? Place(std::int64_t(value)) : Place(double(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return Place(double(value)); }
    bool string(string_t& value) override { return Place(std::move(value)); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(StrictJson::Object()); }
    bool key(string_t& name) override {
        // The name waits in its level until the value is placed. A nested container opens a level
        // of its own, so the outer name is still there when that container closes.
        m_Open.back().Key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(StrictJson::Array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        throw FormatError(error.what());
    }

private:
    // One container that is still open. `Key` and `Names` serve objects only; `Names` maps a
    // member's name to its index in the member list.
    struct Level {
        StrictJson Value;
        std::string Key;
        std::unordered_map<std::string, std::size_t> Names;
    };

    bool Open(StrictJson container) {
        // The check comes before the push, so 64 containers may be open at once and the 65th
        // throws.
        if (m_Open.size() >= DeepestJsonNesting) throw FormatError("The JSON is nested too deeply.");
        m_Open.push_back({std::move(container), {}, {}});
        return true;
    }

    bool Close() {
        // The level must leave the stack before its value is placed, since `Place` adds to
        // whatever is then on top: the parent, or the root when none is left.
        Level done = std::move(m_Open.back());
        m_Open.pop_back();
        return Place(std::move(done.Value));
    }

    bool Place(StrictJson value) {
        if (m_Open.empty()) {
            m_Root = std::move(value);
            return true;
        }
        Level& level = m_Open.back();
        if (level.Value.m_Kind == Kind::Array) {
            level.Value.m_Items.push_back(std::move(value));
            return true;
        }
        // A repeated name keeps its first place and takes the last value.
        std::vector<Member>& members = level.Value.m_Members;
        // The index stores a copy of the name, which leaves `level.Key` free to be moved into the
        // new member. In {"a":1,"b":2,"a":3} the second "a" finds index 0, giving a=3, b=2.
        const auto [found, isNew] = level.Names.try_emplace(level.Key, members.size());
        if (isNew)
            members.push_back({std::move(level.Key), std::move(value)});
        else
            members[found->second].value = std::move(value);
        return true;
    }

    StrictJson& m_Root;
    std::vector<Level> m_Open;
};

StrictJson::StrictJson() = default;
StrictJson::StrictJson(bool value) : m_Kind(Kind::Bool), m_Integer(value) {}
// Without this overload an int would be ambiguous between the bool, 64-bit and double
// constructors.
StrictJson::StrictJson(int value) : StrictJson(std::int64_t(value)) {}
StrictJson::StrictJson(std::int64_t value) : m_Kind(Kind::Integer), m_Integer(value) {}
StrictJson::StrictJson(double value) : m_Kind(Kind::Real), m_Real(value) {}
StrictJson::StrictJson(std::string value) : m_Kind(Kind::Text), m_Text(std::move(value)) {}
// Without this overload a string literal would convert to bool, as a pointer does, and not to
// text.
StrictJson::StrictJson(const char* value) : StrictJson(std::string(value)) {}

StrictJson StrictJson::Array() {
    StrictJson array;
    array.m_Kind = Kind::Array;
    return array;
}

StrictJson StrictJson::Object() {
    StrictJson object;
    object.m_Kind = Kind::Object;
    return object;
}

StrictJson StrictJson::Parse(std::string_view text) {
    // The library treats empty input as an error, so blank text is answered before it is asked.
    if (text.find_first_not_of(" \t\r\n") == text.npos) return {};
    StrictJson root;
    Builder builder(root);
    try {
        LibraryJson::sax_parse(text, &builder);
    } catch (const LibraryJson::exception& error) {
        throw FormatError(error.what());
    }
    return root;
}

std::optional<StrictJson> StrictJson::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// An indent of -1 writes one compact line. Bytes that are not valid UTF-8 come out as U+FFFD
// instead of making the call throw.
std::string StrictJson::ToString(bool indented) const {
    return ToLibrary(*this).dump(indented ? 2 : -1, ' ', false, LibraryJson::error_handler_t::replace);
}

bool StrictJson::AsBool(bool fallback) const {
    Expect(Kind::Bool);
    return IsNull() ? fallback : m_Integer != 0;
}

// Reads 64 bits first and then checks the range, so 3000000000 throws instead of wrapping.
int StrictJson::AsInt(int fallback) const {
    const std::int64_t value = AsInt64(fallback);
    if (!std::in_range<int>(value)) throw FormatError(fmt::format("The JSON number {} is too large.", value));
    return int(value);
}

std::int64_t StrictJson::AsInt64(std::int64_t fallback) const {
    if (m_Kind == Kind::Text) return NumberInText(m_Text).AsInt64(fallback);
    // A Real without a fraction counts as whole: 3.0 gives 3, while 2.5 goes on to `Expect` and
    // throws. The bound is tested before the cast, because casting a double that does not fit is
    // undefined; it also turns away infinity.
    if (m_Kind == Kind::Real && m_Real == std::trunc(m_Real) && std::abs(m_Real) < 0x1p63) return std::int64_t(m_Real);
    Expect(Kind::Integer);
    return IsNull() ? fallback : m_Integer;
}

double StrictJson::AsDouble(double fallback) const {
    if (m_Kind == Kind::Text) return NumberInText(m_Text).AsDouble(fallback);
    // Whole numbers beyond 2^53 may be rounded here.
    if (m_Kind == Kind::Integer) return double(m_Integer);
    Expect(Kind::Real);
    return IsNull() ? fallback : m_Real;
}

std::string StrictJson::AsString(std::string_view fallback) const {
    if (m_Kind == Kind::Bool || m_Kind == Kind::Integer || m_Kind == Kind::Real) return ToString();
    Expect(Kind::Text);
    return IsNull() ? std::string(fallback) : m_Text;
}

const std::vector<StrictJson>& StrictJson::GetItems() const {
    Expect(Kind::Array);
    return m_Items;
}

const std::vector<StrictJson::Member>& StrictJson::GetMembers() const {
    Expect(Kind::Object);
    return m_Members;
}

// An exact match returns at once, even after a looser one was seen. Among names that differ only
// in case the last wins: "id" on {"ID":1,"Id":2} gives 2. Null has no members, so lookups can be
// chained through missing ones. The reference points into this value, or to a shared null.
const StrictJson& StrictJson::operator[](std::string_view name) const {
    static const StrictJson missing;
    const StrictJson* found = &missing;
    for (const Member& member : GetMembers()) {
        if (member.name == name) return member.value;
        if (Strings::EqualsIgnoreCase(member.name, name)) found = &member.value;
    }
    return *found;
}

StrictJson& StrictJson::Add(StrictJson item) {
    Expect(Kind::Array);
    // `Expect` has let through an array or null, and null turns into an array here.
    m_Kind = Kind::Array;
    m_Items.push_back(std::move(item));
    return *this;
}

StrictJson& StrictJson::Set(std::string_view name, StrictJson value) {
    Expect(Kind::Object);
    m_Kind = Kind::Object;
    // Names are compared exactly, unlike in `operator[]`, so setting "id" beside "ID" adds a
    // second member. A replaced value keeps its place in the order.
    const auto existing = std::ranges::find(m_Members, name, &Member::name);
    if (existing != m_Members.end())
        existing->value = std::move(value);
    else
        m_Members.push_back({std::string(name), std::move(value)});
    return *this;
}

void StrictJson::Expect(Kind kind) const {
    // Indexed by `Kind`, so the order must follow that enum.
    static constexpr const char* names[] = {"null",   "a boolean", "a whole number", "a number",
                                            "a text", "an array",  "an object"};
    if (m_Kind != kind && !IsNull())
        throw FormatError(fmt::format("The JSON holds {} in place of {}.", names[int(m_Kind)], names[int(kind)]));
}

}
