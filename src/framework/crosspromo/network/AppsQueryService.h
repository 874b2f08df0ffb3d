#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::KeltoNetwork {

/// The maker's apps by Android package name, compared ignoring case.
class KeltoStudiosAndroidPackageIds {
public:
    static constexpr const char* AuthenticatorCode = "Authenticator";

    using PackageMap = std::vector<std::pair<std::string, std::string>>;

    /// The network's own app that every promoted list shows in fifth place, or last in a shorter list.
    static constexpr const char* PinnedAppCode = "OWO";
    static void PinApp(std::vector<std::string>& apps);

    static PackageMap& GetDefaultPackageMapping();
    static const PackageMap& GetAmazonPackages();
};

/// The installed package names, or none where the platform gives no list.
class AndroidAppSecurity {
public:
    static std::optional<std::vector<std::string>> GetInstalledPackages();
};

/// The per-app install and uninstall values of the last start, kept in the user-data store so that they outlive the
/// app's own preferences.
class KeltoNetworkAppInstallationStatus {
public:
    static constexpr const char* StatusKey = "DATE_INSTALL_PROXY_UNINSTALL_PROXY";

    static void Add(const std::string& appCode, const std::string& installValue, const std::string& uninstallValue);
    static void Save();
    /// Copies the stored values back into the per-app save keys.
    static void Load();
    static const std::string& GetStatus() { return m_AppsInstallationStatus; }
    static void Clear() { m_AppsInstallationStatus.clear(); }

    static std::string InstallKey(const std::string& appCode);
    static std::string UninstallKey(const std::string& appCode);

private:
    static inline std::string m_AppsInstallationStatus;
};

class AppsQueryInterop {
public:
    std::string DetectInstalledApps();
    /// The codes of the installed apps joined by ","; empty when the platform gives no list.
    std::string QuerySchemeToAppAcronym(KeltoStudiosAndroidPackageIds::PackageMap& packageMap);
    bool CheckAppInstalled(const std::string&) const { return false; }
    bool HasDetected() const { return m_HasDetected; }

private:
    bool _appInstallationStatusUpdated = false;
    bool m_HasDetected = false;
};

class AppsQueryService {
public:
    std::string GetListOfInstalledApps();
    std::string QuerySchemeToAppAcronym(KeltoStudiosAndroidPackageIds::PackageMap& packageMap) {
        return _interop.QuerySchemeToAppAcronym(packageMap);
    }
    bool CheckAppInstalled(const std::string& app) const { return _interop.CheckAppInstalled(app); }

private:
    AppsQueryInterop _interop;
};

class AppFilter {
public:
    /// The code must be one of the record's installed apps exactly; false while the network is not ready.
    static bool IsAppInstalled(const std::string& appCode);
};

}
