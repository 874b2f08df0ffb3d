#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto {

const JsonValue* FindValue(const Hashtable& self, const std::string& key) {
    const auto entry = self.find(key);
    return entry == self.end() ? nullptr : &entry->second;
}

const Hashtable* FindTable(const Hashtable& self, const std::string& key) {
    const JsonValue* value = FindValue(self, key);
    return value ? value->AsTable() : nullptr;
}

const ArrayList* FindList(const Hashtable& self, const std::string& key) {
    const JsonValue* value = FindValue(self, key);
    return value ? value->AsList() : nullptr;
}

bool ValueEquals(const Hashtable& self, const std::string& key, const JsonValue& other) {
    const JsonValue* value = FindValue(self, key);
    return value && !value->IsNull() && *value == other;
}

}
