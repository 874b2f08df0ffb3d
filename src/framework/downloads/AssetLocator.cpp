/*
 * Turns content paths into addresses on the remote host and into paths below the platform's bundle
 * folder, and failure reasons into text for the user. The platform name is worked out once, and
 * the bundle prefix built from it serves both GetBundlePath and BundleIsForCurrentPlatform. Error
 * messages go from reason to key, and from key to localized text.
 */
#include "framework/downloads/AssetLocator.h"

#include "engine/core/Strings.h"
#include "engine/core/Uri.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceFacts.h"
#include "framework/downloads/requests/AssetDownloadRequest.h"
#include "framework/downloads/settings/AssetDownloaderConfiguration.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/platform/AndroidPlatformService.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Downloads {

std::string AssetLocator::GetRemoteHost() {
    const auto configuration = Settings::AssetDownloaderConfiguration::Instance();
    return configuration ? configuration->GetRemoteHost() : std::string();
}

// Each segment is escaped on its own so that the slashes between them survive: "Bundles/a b"
// becomes "Bundles/a%20b". Escaping the whole path would turn its slashes into "%2F".
std::string AssetLocator::GetRemoteUri(const std::string& path) {
    std::string escaped;
    for (const std::string& segment : Strings::Split(path, '/'))
        escaped += (escaped.empty() ? "" : "/") + Uri::EscapeDataString(segment);
    return fmt::format("https://{}/{}/dev/{}", GetRemoteHost(), Uri::EscapeDataString(AppInfo::GetVersion()), escaped);
}

const std::string& AssetLocator::GetPlatformName() {
    // Set on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::string s_platformName =
        Platforms::PlatformDirectoryResolver::GetPlatformName(DeviceFacts::GetPlatform());
    return s_platformName;
}

const std::string& AssetLocator::GetPlatformBundleDirectoryPrefix() {
    static const std::string s_platformBundleDirectoryPrefix = "Bundles/" + GetPlatformName();
    return s_platformBundleDirectoryPrefix;
}

std::string AssetLocator::GetBundlePath(const std::string& path) {
    const std::string& prefix = GetPlatformBundleDirectoryPrefix();
    // The prefix may stand anywhere in the path, not just at its start. A path that has been
    // through here once comes back unchanged the second time.
    return path.find(prefix) != std::string::npos ? path : prefix + "/" + path;
}

bool AssetLocator::IsBundle(const std::string& filePath) { return filePath.starts_with("Bundles"); }

bool AssetLocator::BundleIsForCurrentPlatform(const std::string& filename) {
    return !filename.empty() && filename.starts_with(GetPlatformBundleDirectoryPrefix());
}

bool Reachability::IsInternetReachable() { return KeltoInternetReachability::Instance()->IsInternetReachable(); }

std::string ErrorMessages::GetErrorMessageKey(FailReason reason) {
    switch (reason) {
    case FailReason::Cancelled: return "ERROR_DOWNLOAD_CANCELLED";
    case FailReason::CannotConnectToInternet: return "ERROR_NO_INTERNET";
    case FailReason::DiskFull: return "ERROR_DISK_FULL";
    case FailReason::InvalidResponse: return "ERROR_RETRIEVE_CONTENT";
    case FailReason::TimeOut: return "ERROR_DOWNLOAD_TIMEOUT";
    // Reasons without a key of their own share this one.
    default: return "ERROR_UNEXPECTED";
    }
}

std::string ErrorMessages::GetDownloadFailureErrorMessage(FailReason reason) {
    const std::string key = GetErrorMessageKey(reason);
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    const std::optional<std::string> text = localization ? localization->FindText(key) : std::nullopt;
    // An empty translation counts as a missing one, so the caller gets at least the key.
    return text && !text->empty() ? *text : key;
}

}
