#include "framework/foundation/collections/JsonValue.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <utility>

namespace Kelto {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(std::nullptr_t) {}
JsonValue::JsonValue(char character) : m_Value(std::string(1, character)) {}
JsonValue::JsonValue(const char* text) : m_Value(std::string(text)) {}
JsonValue::JsonValue(std::string_view text) : m_Value(std::string(text)) {}
JsonValue::JsonValue(std::string text) : m_Value(std::move(text)) {}
JsonValue::JsonValue(ArrayList list) : m_Value(std::move(list)) {}
JsonValue::JsonValue(Hashtable table) : m_Value(std::make_shared<Hashtable>(std::move(table))) {}
JsonValue::JsonValue(JsonValue&& other) noexcept : m_Value(std::exchange(other.m_Value, {})) {}
JsonValue::~JsonValue() = default;

JsonValue::JsonValue(const JsonValue& other) : m_Value(other.m_Value) {
    if (auto* box = std::get_if<TableBox>(&m_Value)) *box = std::make_shared<Hashtable>(**box);
}

JsonValue& JsonValue::operator=(JsonValue other) noexcept {
    m_Value.swap(other.m_Value);
    return *this;
}

const Hashtable* JsonValue::AsTable() const {
    const auto* box = std::get_if<TableBox>(&m_Value);
    return box ? box->get() : nullptr;
}

Hashtable* JsonValue::AsTable() { return const_cast<Hashtable*>(std::as_const(*this).AsTable()); }

std::string JsonValue::ToString() const {
    if (const bool* flag = AsBool()) return *flag ? "True" : "False";
    if (const double* number = AsNumber()) return Engine::Strings::ToText(*number);
    return AsText() ? *AsText() : std::string();
}

bool JsonValue::operator==(const JsonValue& other) const {
    const Hashtable* mine = AsTable();
    const Hashtable* theirs = other.AsTable();
    if (!mine || !theirs) return m_Value == other.m_Value;
    return mine->size() == theirs->size() && std::ranges::all_of(*mine, [theirs](const auto& member) {
               const auto match = theirs->find(member.first);
               return match != theirs->end() && match->second == member.second;
           });
}

}
