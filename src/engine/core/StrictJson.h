#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A value of standard JSON, whose objects keep their members in order. Reading it as the wrong kind throws
/// FormatError, except that null, and so a missing member, gives the fallback.
class StrictJson {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };
    struct Member;

    StrictJson();
    StrictJson(bool value);
    StrictJson(int value);
    StrictJson(std::int64_t value);
    StrictJson(double value);
    StrictJson(std::string value);
    StrictJson(const char* value);
    static StrictJson Array();
    static StrictJson Object();

    /// Throws FormatError. A byte-order mark is accepted, and blank text reads as null.
    static StrictJson Parse(std::string_view text);
    static std::optional<StrictJson> TryParse(std::string_view text);
    std::string ToString(bool indented = false) const;

    Kind GetKind() const { return m_Kind; }
    bool IsNull() const { return m_Kind == Kind::Null; }

    bool AsBool(bool fallback = false) const;
    /// The number readers also take a text that holds a number.
    int AsInt(int fallback = 0) const;
    std::int64_t AsInt64(std::int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    /// A number or a boolean gives its JSON text.
    std::string AsString(std::string_view fallback = "") const;
    const std::vector<StrictJson>& GetItems() const;
    const std::vector<Member>& GetMembers() const;

    /// The member of that name, else one that differs only in case, else null.
    const StrictJson& operator[](std::string_view name) const;

    /// Both return this value, so that calls chain.
    StrictJson& Add(StrictJson item);
    StrictJson& Set(std::string_view name, StrictJson value);

private:
    class Builder;

    void Expect(Kind kind) const;

    Kind m_Kind = Kind::Null;
    std::int64_t m_Integer = 0;
    double m_Real = 0;
    std::string m_Text;
    std::vector<StrictJson> m_Items;
    std::vector<Member> m_Members;
};

struct StrictJson::Member {
    std::string name;
    StrictJson value;
};

}
