#include "framework/crosspromo/network/AppsQueryService.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/crosspromo/network/KeltoNetworkTelemetry.h"
#include "framework/data/project/KeltoProjectSettings.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/userdata/UserDataManager.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::KeltoNetwork {

namespace {

constexpr const char* ReportedDatePattern = "yyyy-MM-dd";
constexpr const char* StoredDatePattern = "MM/dd/yyyy HH:mm:ss";

}

KeltoStudiosAndroidPackageIds::PackageMap& KeltoStudiosAndroidPackageIds::GetDefaultPackageMapping() {
    static PackageMap mapping{
        {SettingsFile::GetText("internal.authenticatorPackage"), AuthenticatorCode},
        {"com.kelto.doughvale", "DGV"},
        {"com.kelto.puddlejump", "PDJ"},
        {"com.kelto.moonmarket", "MNM"},
        {"com.kelto.snailpost", "SNP"},
        {"com.kelto.teacupzoo", "TCZ"},
        {"com.kelto.bubblebarber", "BBB"},
        {"com.kelto.lanternlake", "LNL"},
        {"com.kelto.patchworkpets", "PWP"},
        {"com.kelto.rainrobots", "RNR"},
        {"com.kelto.picnicplanet", "PCP"},
        {"com.kelto.kitekeeper", "KTK"},
        {"com.kelto.mudpiemakers", "MPM"},
        {"com.kelto.owlorchestra", "OWO"},
        {"com.kelto.sockgarden", "SKG"},
        {"com.kelto.pebblepirates", "PBP"},
        {"com.kelto.foxfirehouse", "FXF"},
        {"com.kelto.cloudcastle", "CLC"},
        {"com.kelto.biscuitbus", "BSB"},
        {"com.kelto.jellyjungle", "JLJ"},
        {"com.kelto.wobblewheels", "WBW"},
        {"com.kelto.hedgehoghotel", "HHH"},
        {"com.kelto.sunnysprouts", "SNS"},
        {"com.kelto.drumdragons", "DRD"},
        {"com.kelto.knittedknights", "KNK"},
        {"com.kelto.starfishstudio", "SFS"},
        {"com.kelto.tinytrains", "TNT"},
        {"com.kelto.marblemoles", "MBM"},
    };
    return mapping;
}

void KeltoStudiosAndroidPackageIds::PinApp(std::vector<std::string>& apps) {
    const auto pinned = std::ranges::find(apps, PinnedAppCode);
    if (pinned == apps.end()) return;
    const bool hadFive = apps.size() >= 5;
    apps.erase(pinned);
    apps.insert(hadFive ? apps.begin() + 4 : apps.end(), PinnedAppCode);
}

const KeltoStudiosAndroidPackageIds::PackageMap& KeltoStudiosAndroidPackageIds::GetAmazonPackages() {
    static const PackageMap packages{{"com.amazon.venezia", "Venezia"}};
    return packages;
}

std::optional<std::vector<std::string>> AndroidAppSecurity::GetInstalledPackages() {
    std::optional<std::vector<std::string>> packages;
    if (!DeviceFacts::IsAndroid()) return packages;
    Guarded("Reading the installed packages", [&] {
        packages = Bridge::GetClass("com.kelto.analytics.AndroidAppSecurity")
                       ->Call<std::optional<std::vector<std::string>>>("getInstalledPackageNames");
    });
    return packages;
}

std::string KeltoNetworkAppInstallationStatus::InstallKey(const std::string& appCode) {
    return fmt::format("{}_{}_{}", "DATE", appCode, "INSTALL_PROXY");
}

std::string KeltoNetworkAppInstallationStatus::UninstallKey(const std::string& appCode) {
    return fmt::format("{}_{}_{}", "DATE", appCode, "UNINSTALL_PROXY");
}

void KeltoNetworkAppInstallationStatus::Add(const std::string& appCode, const std::string& installValue,
                                            const std::string& uninstallValue) {
    if (!m_AppsInstallationStatus.empty()) m_AppsInstallationStatus += ';';
    m_AppsInstallationStatus += fmt::format("{}_{}_{}", appCode, installValue, uninstallValue);
}

void KeltoNetworkAppInstallationStatus::Save() {
    Saving::UserDataManager::SaveString(StatusKey, m_AppsInstallationStatus);
}

void KeltoNetworkAppInstallationStatus::Load() {
    const std::string stored = Saving::UserDataManager::LoadString(StatusKey);
    if (stored.empty()) return;
    const Ref<Saving::SaveManager> saveManager = Saving::SaveManager::Instance();
    for (const std::string& entry : Strings::Split(stored, ';')) {
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        if (parts.size() < 3) continue;
        saveManager->Save(InstallKey(parts[0]), parts[1]);
        saveManager->Save(UninstallKey(parts[0]), parts[2]);
    }
}

std::string AppsQueryInterop::DetectInstalledApps() {
    return QuerySchemeToAppAcronym(KeltoStudiosAndroidPackageIds::GetDefaultPackageMapping());
}

std::string AppsQueryInterop::QuerySchemeToAppAcronym(KeltoStudiosAndroidPackageIds::PackageMap& packageMap) {
    const auto installed = AndroidAppSecurity::GetInstalledPackages();
    m_HasDetected = installed.has_value();
    if (!installed) return "";
    std::vector<std::string> codes;
    for (const std::string& package : *installed) {
        const auto row = std::ranges::find_if(
            packageMap, [&](const auto& entry) { return Strings::EqualsIgnoreCase(entry.first, package); });
        if (row != packageMap.end() && std::ranges::count(codes, row->second) == 0) codes.push_back(row->second);
    }
    std::erase_if(packageMap,
                  [](const auto& entry) { return entry.second == KeltoStudiosAndroidPackageIds::AuthenticatorCode; });
    if (!_appInstallationStatusUpdated) {
        for (const auto& [package, code] : packageMap)
            KeltoNetworkTelemetry::UpdateAppInstallationStatus(code, std::ranges::count(codes, code) > 0);
        _appInstallationStatusUpdated = true;
    }
    return Strings::Join(codes, ",");
}

std::string AppsQueryService::GetListOfInstalledApps() {
    KeltoNetworkAppInstallationStatus::Load();
    std::string apps = _interop.DetectInstalledApps();
    // Without a package list nothing was detected, and the stored copy still holds the last start's dates.
    if (_interop.HasDetected()) KeltoNetworkAppInstallationStatus::Save();
    return apps;
}

bool AppFilter::IsAppInstalled(const std::string& appCode) {
    if (!KeltoNetworkService::IsReady()) return false;
    const std::string& apps = KeltoNetworkService::GetUserTelemetry().ListOfInstalledApps;
    if (appCode.empty() || apps.empty()) return false;
    return std::ranges::count(Strings::Split(apps, ','), appCode) > 0;
}

void KeltoNetworkTelemetry::UpdateAppInstallationStatus(const std::string& appCode, bool isInstalled) {
    if (DeviceFacts::IsEditor()) return;
    const Ref<Saving::SaveManager> saveManager = Saving::SaveManager::Instance();
    const std::string installKey = KeltoNetworkAppInstallationStatus::InstallKey(appCode);
    const std::string uninstallKey = KeltoNetworkAppInstallationStatus::UninstallKey(appCode);
    const auto installDate = DateTime::TryParse(saveManager->Load(installKey, ""));
    const auto uninstallDate = DateTime::TryParse(saveManager->Load(uninstallKey, ""));
    std::string install = installDate ? installDate->ToString(ReportedDatePattern) : "";
    std::string uninstall = uninstallDate ? uninstallDate->ToString(ReportedDatePattern) : "";
    const DateTime installed = installDate.value_or(DateTime::MinValue());
    const DateTime uninstalled = uninstallDate.value_or(DateTime::MinValue());

    const DateTime today = Clock::LocalNow().GetDate();
    const auto setToday = [&](std::string& value, const std::string& key) {
        value = today.ToString(ReportedDatePattern);
        saveManager->Save(key, today.ToString(StoredDatePattern));
    };

    if (!isInstalled) {
        if (install.empty()) {
            install = "NotInstalled";
            if (uninstall.empty()) uninstall = "NotInstalled";
        } else if (installed > uninstalled) {
            setToday(uninstall, uninstallKey);
        }
    } else if (uninstall.empty()) {
        const bool own = appCode == KeltoProjectSettings::GetProjectShortCode();
        if (install.empty() || (own && saveManager->IsFirstLaunch())) setToday(install, installKey);
        uninstall = own ? "Unknown" : "Installed";
    } else if (uninstalled > installed) {
        setToday(install, installKey);
    }

    KeltoTelemetry::SetUserProperty(installKey, install);
    KeltoTelemetry::SetUserProperty(uninstallKey, uninstall);
    KeltoNetworkAppInstallationStatus::Add(appCode, install, uninstall);
}

}
