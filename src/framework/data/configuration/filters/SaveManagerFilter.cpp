/*
 * Turns each listed element into one yes or no by loading its key from the save manager in the
 * type the element names, and lets the any and all tests share that answer.
 */
#include "framework/data/configuration/filters/SaveManagerFilter.h"

#include "framework/data/saving/SaveManager.h"

namespace Kelto {

namespace {

enum class SavedValueType { Int, Float, Bool, String };
ENUM_NAMES(SavedValueType, Int, Float, Bool, String)

template <class T>
bool SavedValueIs(const std::string& key, const Hashtable& pair) {
    return SaveManager::Instance()->Load(key, T()) == GetValue<T>(pair, "ExpectedValue");
}

bool PairHolds(const JsonValue& element) {
    const Hashtable* pair = element.AsTable();
    if (!pair) return false;
    const std::string key = GetValue(*pair, "Key", "");
    // A key that was never saved fails here, since the default given to Load could otherwise match
    // an expected 0, false or empty text.
    if (!SaveManager::Instance()->ContainsKey(key) && !SaveManager::Instance()->ContainsEncryptedKey(key)) return false;

    switch (GetValue(*pair, "ValueType", SavedValueType::Int)) {
    case SavedValueType::Int: return SavedValueIs<int>(key, *pair);
    case SavedValueType::Float: return SavedValueIs<float>(key, *pair);
    case SavedValueType::Bool: return SavedValueIs<bool>(key, *pair);
    case SavedValueType::String: return SavedValueIs<std::string>(key, *pair);
    }
    return false;
}

}

bool SaveManagerFilter::IsAnyValid(const ArrayList& list) const { return std::ranges::any_of(list, PairHolds); }

bool SaveManagerFilter::IsAllValid(const ArrayList& list) const {
    // Null elements are skipped here but count as failures in IsAnyValid; an empty list passes
    // this test and fails that one.
    return std::ranges::all_of(list, [](const JsonValue& element) { return element.IsNull() || PairHolds(element); });
}

}
