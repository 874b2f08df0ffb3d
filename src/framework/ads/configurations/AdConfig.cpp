/*
 * Translates ad locations and display rules from JSON tables into typed values, and tests whether
 * a location's save-data conditions hold. FromHashtable starts from the defaults and lets the
 * small Read helpers overwrite single fields, so a partial document still gives a complete entry.
 * In the other direction ToList pairs fields with their document keys and ToHashtable makes a
 * table of that list. CheckRequiredKeys asks SaveManager afresh on each call, and ParseAdType
 * interprets the type text, which the entry keeps as written.
 */
#include "framework/ads/configurations/AdConfig.h"

#include "engine/core/Strings.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/collections/DictionaryExtensions.h"
#include "framework/foundation/collections/ValueConversion.h"

#include <limits>

namespace Kelto::Advertising {

namespace {

using Saving::SaveManager;

// Leaves the field at its default when the key is absent or its value does not convert to an
// integer.
void ReadInteger(const Hashtable& table, const char* key, int& field) {
    if (const JsonValue* value = FindValue(table, key))
        if (const auto number = ConvertValue<int>(*value)) field = *number;
}

// Takes only a real JSON boolean; with other values the field keeps its default.
void ReadBool(const Hashtable& table, const char* key, bool& field) {
    if (const JsonValue* value = FindValue(table, key))
        if (const bool* flag = value->AsBool()) field = *flag;
}

// Unlike the number and boolean readers, a value that is present but not text empties the field. A
// numeric Location therefore gives an empty string, while a missing one keeps "Default".
void ReadText(const Hashtable& table, const char* key, std::string& field) {
    if (const JsonValue* value = FindValue(table, key)) {
        const std::string* text = value->AsText();
        field = text ? *text : std::string();
    }
}

// A value that is not a list gives an empty result, which replaces the default rather than keeping
// it.
std::vector<std::string> ReadTexts(const JsonValue& value, bool upperCase) {
    std::vector<std::string> texts;
    if (const ArrayList* list = value.AsList())
        for (const JsonValue& item : *list)
            texts.push_back(upperCase ? Strings::ToUpper(item.ToString()) : item.ToString());
    return texts;
}

// Tries the expected value as text, boolean, whole number and real number in turn, and one match
// is enough. With the expected text "3", a saved text "3" matches in the first step and a saved
// integer 3 in the third. An expected null or a key missing from the save never holds.
bool RequiredPairHolds(const SaveManager& save, const std::string& key, const JsonValue& expected) {
    if (expected.IsNull() || !save.ContainsKey(key)) return false;
    if (const std::string* text = expected.AsText(); text && !text->empty() && *text == save.Load(key, std::string()))
        return true;
    // The fallback is the opposite of the expected flag, so a load that returns its fallback
    // cannot pass as a match. The extreme int and float fallbacks below serve the same end.
    if (const bool* flag = expected.AsBool(); flag && *flag == save.Load(key, !*flag)) return true;
    const std::string expectedText = expected.ToString();
    if (const auto whole = Conversion::ParseWholeNumber(expectedText);
        whole && *whole == save.Load(key, std::numeric_limits<int>::min()))
        return true;
    if (const auto real = Strings::ParseFloat(expectedText);
        real && *real == save.Load(key, std::numeric_limits<float>::lowest()))
        return true;
    return false;
}

}

// Entries without required keys share this one table. Entry equality compares the pointer, so a
// fresh empty table for each entry would make otherwise equal entries differ.
const std::shared_ptr<const Hashtable>& AdConfig::AdEntry::NoRequiredKeys() {
    static const std::shared_ptr<const Hashtable> empty = std::make_shared<const Hashtable>();
    return empty;
}

const AdConfig::AdEntry& AdConfig::AdEntry::Empty() {
    static const AdEntry empty;
    return empty;
}

// A null table gives the plain defaults. UseAgeGate, ShowExitGate and EntryPoint are not read
// here; AdWrapperConfiguration sets the last two after this call.
AdConfig::AdEntry AdConfig::AdEntry::FromHashtable(const Hashtable* table) {
    AdEntry entry = Empty();
    if (!table) return entry;
    ReadInteger(*table, Keys::ORIENTATION, entry.Orientation);
    ReadInteger(*table, Keys::CLOSE_BUTTON_TIMER, entry.CloseButtonTimer);
    ReadInteger(*table, Keys::SECONDS_BETWEEN_INTERSTITIALS, entry.SecondsBetweenInterstitials);
    ReadInteger(*table, Keys::PAID_FREQUENCY, entry.PaidFrequency);
    ReadInteger(*table, Keys::UNPAID_FREQUENCY, entry.UnpaidFrequency);
    ReadInteger(*table, Keys::CONFIG_LOCATION, entry.ConfigLocation);
    ReadInteger(*table, Keys::CURRENCY_VALUE, entry.CurrencyValue);
    ReadInteger(*table, Keys::MAX_ADS_PER_DAY, entry.MaxAdsPerDay);
    // A priority whose text is empty counts as not given, and the default 0 stays.
    if (const JsonValue* priority = FindValue(*table, Keys::PRIORITY); priority && !priority->ToString().empty())
        ReadInteger(*table, Keys::PRIORITY, entry.Priority);
    ReadBool(*table, Keys::ENABLED, entry.Enabled);
    ReadBool(*table, Keys::IS_WHITE_LISTED, entry.IsWhiteListed);
    ReadBool(*table, Keys::SHOW_CLOSE_BUTTON, entry.ShowCloseButton);
    ReadBool(*table, Keys::CLOSE_AUTOMATICALLY, entry.CloseAutomatically);
    ReadBool(*table, Keys::USE_BUMPER_PAGE, entry.UseBumperPage);
    ReadBool(*table, Keys::CAN_SMALL_CLICK, entry.CanSmallClick);
    ReadBool(*table, Keys::SHOW_REWARD_GATE, entry.ShowRewardGate);
    ReadText(*table, Keys::ID, entry.Id);
    ReadText(*table, Keys::TYPE, entry.Type);
    ReadText(*table, Keys::LOCATION_PREFIX, entry.LocationPrefix);
    ReadText(*table, Keys::LOCATION, entry.Location);
    ReadText(*table, Keys::CURRENCY_TYPE, entry.CurrencyType);
    // Three outcomes: a missing key keeps the shared empty table, a table is copied so that the
    // entry does not depend on the document's lifetime, and another value gives null.
    if (const JsonValue* required = FindValue(*table, Keys::REQUIRED_KEYS)) {
        const Hashtable* keys = required->AsTable();
        entry.RequiredKeys = keys ? std::make_shared<const Hashtable>(*keys) : nullptr;
    }
    return entry;
}

bool AdConfig::AdEntry::CheckRequiredKeys() const {
    // Null and empty both mean that nothing is required, so such an entry passes even before a
    // save manager exists.
    if (!RequiredKeys || RequiredKeys->empty()) return true;
    // Conditions that cannot be checked count as unmet, so the entry is held back.
    if (SaveManager::IsInstanceNull()) return false;
    const SaveManager& save = *SaveManager::Instance();
    // All pairs must hold; the first that fails decides.
    for (const auto& [key, expected] : *RequiredKeys)
        if (!RequiredPairHolds(save, key, expected)) return false;
    return true;
}

// Each value keeps its exact field type inside the std::any. ToHashtable relies on that for the
// required keys, since any_cast matches only the identical type.
std::vector<std::pair<std::string, std::any>> AdConfig::AdEntry::ToList() const {
    return {{Keys::ENABLED, Enabled},
            {Keys::LOCATION_PREFIX, LocationPrefix},
            {Keys::LOCATION, Location},
            {Keys::ID, Id},
            {Keys::ORIENTATION, Orientation},
            {Keys::CLOSE_BUTTON_TIMER, CloseButtonTimer},
            {Keys::TYPE, Type},
            {Keys::IS_WHITE_LISTED, IsWhiteListed},
            {Keys::UNPAID_FREQUENCY, UnpaidFrequency},
            {Keys::PAID_FREQUENCY, PaidFrequency},
            {Keys::SECONDS_BETWEEN_INTERSTITIALS, SecondsBetweenInterstitials},
            {Keys::SHOW_CLOSE_BUTTON, ShowCloseButton},
            {Keys::CLOSE_AUTOMATICALLY, CloseAutomatically},
            {Keys::USE_BUMPER_PAGE, UseBumperPage},
            {Keys::CONFIG_LOCATION, ConfigLocation},
            {Keys::CAN_SMALL_CLICK, CanSmallClick},
            {Keys::PRIORITY, Priority},
            {Keys::REQUIRED_KEYS, RequiredKeys},
            {Keys::ENTRY_POINT, EntryPoint},
            {Keys::CURRENCY_VALUE, CurrencyValue},
            {Keys::CURRENCY_TYPE, CurrencyType},
            {Keys::MAX_ADS_PER_DAY, MaxAdsPerDay},
            {Keys::SHOW_REWARD_GATE, ShowRewardGate}};
}

Hashtable AdConfig::AdEntry::ToHashtable() const {
    Hashtable table;
    for (const auto& [key, value] : ToList()) {
        // The required keys are handled apart because they sit behind a pointer: the table itself
        // is copied out, and a null pointer becomes a JSON null. Another value that has no JSON
        // form is left out of the table.
        if (const auto* keys = std::any_cast<std::shared_ptr<const Hashtable>>(&value))
            table[key] = *keys ? JsonValue(**keys) : JsonValue();
        else if (const auto converted = Conversion::ToJsonValue(value))
            table[key] = *converted;
    }
    return table;
}

const AdvertisementAdConfig::ConditionalRule& AdvertisementAdConfig::ConditionalRule::Empty() {
    static const ConditionalRule empty;
    return empty;
}

// Only keys present in the table replace the defaults, so a rule read from an empty table still
// holds the default names. Services are upper-cased and locations keep their spelling, so
// comparisons with locations must respect case.
AdvertisementAdConfig::ConditionalRule AdvertisementAdConfig::ConditionalRule::FromHashtable(const Hashtable* table) {
    ConditionalRule rule = Empty();
    if (!table) return rule;
    if (const JsonValue* value = FindValue(*table, "LocationsCheckedForCondition"))
        rule.LocationsCheckedForCondition = ReadTexts(*value, false);
    if (const JsonValue* value = FindValue(*table, "SkipDisplayForTheseLocations"))
        rule.SkipDisplayForTheseLocations = ReadTexts(*value, false);
    if (const JsonValue* value = FindValue(*table, "ServicesToCheck")) rule.ServicesToCheck = ReadTexts(*value, true);
    return rule;
}

AdType ParseAdType(const AdConfig::AdEntry& entry) {
    // The name is tried before the number: "Reward" and "4" both give Reward, while text that is
    // neither gives None.
    if (const auto named = ParseEnum<AdType>(entry.Type)) return *named;
    if (const auto number = Conversion::ParseWholeNumber(entry.Type)) return static_cast<AdType>(*number);
    return AdType::None;
}

}
