/*
 * Holds the country and region codes in memory and in the save manager. The setters turn a code
 * that cannot name a folder into the unknown code, then save it if it differs from the one in
 * memory. The getters load the saved code while memory has none, and check it in the same way.
 */
#include "framework/data/server/DataServerClientLocale.h"

#include "framework/data/saving/SaveManager.h"
#include "framework/data/server/CountryCodes.h"

namespace Kelto {

namespace {

std::string PlainNameOrUnknown(const std::string& code) {
    using namespace std::string_view_literals;
    // An empty code fails here, and so does one made of dots alone, such as "..", which would name
    // a parent folder. The sv suffix keeps the \0 in the searched set, where a plain C string
    // would end.
    const bool isPlain =
        code.find_first_not_of('.') != std::string::npos && code.find_first_of("/\\\0"sv) == std::string::npos;
    return isPlain ? code : CountryCodes::Unknown;
}

std::string RecallCode(std::string& stored, const char* saveKey) {
    // The unknown code is looked up again too, since an earlier call may have come before the save
    // manager existed.
    if (stored.empty() || stored == CountryCodes::Unknown)
        stored = PlainNameOrUnknown(SaveManager::IsInstanceNull() ? "" : SaveManager::Instance()->Load(saveKey, ""));
    return stored;
}

void RememberCode(std::string& stored, const char* saveKey, const std::string& code) {
    if (std::exchange(stored, code) != code && !SaveManager::IsInstanceNull())
        SaveManager::Instance()->Save(saveKey, code);
}

}

bool DataServerClientLocale::IsUnknownCountryCode(std::string_view code) { return code == CountryCodes::Unknown; }

bool DataServerClientLocale::IsGDPRComplianceRequired(std::string_view countryCode) {
    return std::ranges::count(CountryCodes::GDPR, countryCode) > 0;
}

bool DataServerClientLocale::IsGdprComplianceRequired(std::span<const std::string> codes) {
    return std::ranges::any_of(codes, IsGDPRComplianceRequired);
}

std::string DataServerClientLocale::GetCountryCode() const {
    return RecallCode(m_CountryCode, SaveManagerKeys::LastKnownCountryCode);
}

std::string DataServerClientLocale::GetRegionCode() const {
    return RecallCode(m_RegionCode, SaveManagerKeys::LastKnownRegionCode);
}

void DataServerClientLocale::SetCountryCode(const std::string& code) {
    RememberCode(m_CountryCode, SaveManagerKeys::LastKnownCountryCode, PlainNameOrUnknown(code));
}

void DataServerClientLocale::SetRegionCode(const std::string& code) {
    RememberCode(m_RegionCode, SaveManagerKeys::LastKnownRegionCode, PlainNameOrUnknown(code));
}

}
