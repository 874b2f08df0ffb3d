/*
 * Reads the content-delivery settings and works out from them the remote address and the local
 * folder name, using an optional part only when its switch is on and its text is not empty.
 */
#include "framework/downloads/settings/AssetDownloaderConfiguration.h"

#include "engine/platform/SettingsFile.h"

namespace Kelto::Downloads::Settings {

REGISTER_TYPE(AssetDownloaderConfiguration, Asset);

void AssetDownloaderConfiguration::Describe(Fields<AssetDownloaderConfiguration>& fields) {
    fields.Optional("remoteHost", &AssetDownloaderConfiguration::_remoteHost);
    fields.Optional("useSubDirectory", &AssetDownloaderConfiguration::_useSubDirectory);
    fields.Optional("subDirectory", &AssetDownloaderConfiguration::_subDirectory);
    fields.Optional("customContentDirectory", &AssetDownloaderConfiguration::_customContentDirectory);
    fields.Optional("contentDirectory", &AssetDownloaderConfiguration::_contentDirectory);
    fields.Optional("signedCookiePairs", &AssetDownloaderConfiguration::_signedCookiePairs);
    fields.Optional("showButton", &AssetDownloaderConfiguration::_showButton);
    fields.Optional("buttonAnchor", &AssetDownloaderConfiguration::_buttonAnchor);
}

// The sub-folder is appended to whichever host was chosen, the settings file's included: host "h"
// and sub-folder "a" give "h/a". An empty sub-folder adds no slash.
std::string AssetDownloaderConfiguration::GetRemoteHost() const {
    // The host is deployment data, so the settings file may name another.
    const std::string host =
        SettingsFile::IsSet("servers.contentDelivery") ? SettingsFile::GetText("servers.contentDelivery") : _remoteHost;
    return _useSubDirectory && !_subDirectory.empty() ? host + "/" + _subDirectory : host;
}

// A custom folder that is switched on but left empty falls back to "Content", so the result is
// never an empty name.
std::string AssetDownloaderConfiguration::GetContentDirectory() const {
    return _customContentDirectory && !_contentDirectory.empty() ? _contentDirectory : "Content";
}

}
