#pragma once

#include <string>

namespace Kelto::Downloads {

/// Where content files live on the content-delivery host, and which bundles belong to this platform.
class AssetLocator {
public:
    static std::string GetRemoteHost();
    /// "https://HOST/VERSION/dev/PATH": every build reads from the folder "dev" under its own version.
    static std::string GetRemoteUri(const std::string& path);
    /// Below "Bundles/PLATFORM", unless it is there already.
    static std::string GetBundlePath(const std::string& path);
    static bool IsBundle(const std::string& filePath);
    static bool BundleIsForCurrentPlatform(const std::string& filename);
    static const std::string& GetPlatformName();
    static const std::string& GetPlatformBundleDirectoryPrefix();
};

/// Whether a request is worth trying.
class Reachability {
public:
    static bool IsInternetReachable();
};

/// The text keys of the messages for a failed download.
enum class FailReason;
class ErrorMessages {
public:
    static std::string GetErrorMessageKey(FailReason reason);
    /// The localized text, or the key when there is none.
    static std::string GetDownloadFailureErrorMessage(FailReason reason);
};

}
