/*
 * Supplies the built-in store addresses, trims an address to its base and fills the settings from
 * a loaded table.
 */
#include "framework/gates/ratings/RateThisAppConfiguration.h"

namespace Kelto::Ratings::Configurations {

REGISTER_TYPE(RateThisAppConfiguration, FilterableConfiguration);

const Hashtable& RateThisAppConfiguration::Defaults::URL() {
    static const Hashtable urls{
        {"DEFAULT", ""},
        {"AMAZON", "https://www.amazon.com/gp/mas/dl/android"},
        {"GOOGLEPLAY", "https://play.google.com/store/apps/details"},
        {"IOS", "itms-apps://itunes.apple.com/app/id"},
    };
    return urls;
}

std::string RateThisAppConfiguration::GetBaseUri(const std::string& platformUrl) {
    std::string uri = platformUrl;
    // The query goes first, then a placeholder left in the path: "a/{0}?x=1" becomes "a/{0}" and
    // then "a/". A mark at position 0 is ignored, so a cut never leaves an empty address.
    for (const char mark : {'?', '{'}) {
        const size_t at = uri.find(mark);
        if (at != std::string::npos && at > 0) uri.resize(at);
    }
    return uri;
}

// A key missing from the table returns its setting to the default, whereas a missing "Url" leaves
// the addresses as they were.
void RateThisAppConfiguration::LoadSettings(const Hashtable& settings) {
    if (const Hashtable* urls = FindTable(settings, "Url")) _platformUrl.Load(*urls);
    _useAgeGate = GetValue(settings, "UseAgeGate", Defaults::UseAgeGate);
    _showToPaid = GetValue(settings, "ShowToPaid", Defaults::ShowToPaid);
    _minLoopsSession = GetValue(settings, "MinLoopsSession", Defaults::MinLoopsSession);
    _minLoopsLifetime = GetValue(settings, "MinLoopsLifetime", Defaults::MinLoopsLifetime);
    _maxPerSession = GetValue(settings, "MaxPerSession", Defaults::MaxPerSession);
}

}
