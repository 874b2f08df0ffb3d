#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Analytics {

class StoreLocale;

/// The device's and the store's locations, as the launch user properties report them.
class TelemetryLocationInfo {
public:
    static constexpr const char* StoreLocationKey = "TelemetryLocationInfo_StoreLocation_PrePurchase";
    static constexpr const char* EditorLocation = "Editor";
    static constexpr const char* UnknownLocation = "Unknown";

    /// Raised when the saved store location changes. Subscribe with `AddOnce`.
    static inline Event<> InfoChanged;

    /// The region of the device's own locale.
    static std::string GetDeviceLocation();
    /// The one last saved, else the current store currency.
    static std::string GetStoreLocation();

    static void Initialize();
    static void OnStoreLocaleChanged(const StoreLocale& locale);

    /// Writes the secure file at once. Nothing happens for an empty key or value.
    static void Save(const std::string& key, const std::string& value);
    static std::string Load(const std::string& key, const std::string& defaultValue);
};

}
