#pragma once

#include "game/recipe/telemetry/DurationTelemetryEvent.h"

namespace Doughvale {

/// A recipe started, for which dessert and which customer.
class StartCakeTelemetryEvent : public Kelto::Analytics::TelemetryEvent {
public:
    static constexpr const char* CAKE_NAME = "cake_name";
    static constexpr const char* STAR_VALUE = "star_value";
    static constexpr const char* CHARACTER = "character";
    static constexpr const char* NO_ORDER = "NO_ORDER";

    StartCakeTelemetryEvent() : TelemetryEvent("StartCake") {}

    void LogEvent(const std::string& cakeName, int starsToGain, const std::string& character);
};

/// Something the player has earned, and how.
class UnlockItemTelemetryEvent : public Kelto::Analytics::TelemetryEvent {
public:
    static constexpr const char* ITEM_NAME = "item_name";
    static constexpr const char* UNLOCK_METHOD = "unlock_method";
    static constexpr const char* PLAYER_LEVEL = "player_level";

    UnlockItemTelemetryEvent() : TelemetryEvent("UnlockItem") {}

    void LogEvent(const std::string& itemName, const std::string& unlockMethod);
};

/// How long the child stayed on the menu, and what took it away.
class ExitMainMenuTelemetry : public Kelto::Baking::DurationTelemetryEvent {
public:
    static constexpr const char* EXIT_REASON = "exit_reason";
    static constexpr const char* EXIT_REASON_DETAIL = "exit_reason_detail";

    ExitMainMenuTelemetry() : DurationTelemetryEvent("ExitMainMenu") {}

    void LogEvent(const std::string& exitReason, const std::string& exitReasonDetail);
};

/// Tests of the device that the game adapts to.
class DeviceInfo {
public:
    /// The screen is no wider than 3:2.
    static bool IsTablet();
    static bool IsLowEndDevice() { return HasLowMemory(); }
    /// 1 to 700 megabytes, by the hardware service or the engine; an unknown size is not low.
    static bool HasLowMemory();
};

/// The player's counters, kept in the save store and published as user properties of every telemetry event.
class CustomUserProperties {
public:
    static constexpr const char* DEVICE_TIER = "DEVICE_TIER";
    static constexpr const char* ORDERS_BAKED = "ORDERS_BAKED";
    static constexpr const char* FREESTYLE_CAKES_BAKED = "FREESTYLE_CAKES_BAKED";
    static constexpr const char* TOTAL_NB_CAKES_BAKED = "TOTAL_NB_CAKES_BAKED";
    static constexpr const char* FAVORITE_CAKES = "FAVOURITE_CAKES";
    static constexpr const char* TOTAL_NB_STARS_EARNED = "TOTAL_NB_STARS_EARNED";
    static constexpr const char* TOTAL_NB_GIFTS_EARNED = "TOTAL_NB_GIFTS_EARNED";
    static constexpr const char* CURRENT_PLAYER_LEVEL = "CURRENT_PLAYER_LEVEL";
    static constexpr const char* SAVE_ORDERS_BAKED = "SAVE_ORDERS_BAKED";
    static constexpr const char* SAVE_FREESTYLE_CAKES_BAKED = "SAVE_FREESTYLE_CAKES_BAKED";
    static constexpr const char* SAVE_FAVORITE_CAKES = "SAVE_FAVOURITE_CAKES";
    static constexpr const char* SAVE_TOTAL_STARS_EARNED = "SAVE_TOTAL_STARS_EARNED";
    static constexpr const char* SAVE_TOTAL_NB_GIFTS_EARNED = "SAVE_TOTAL_NB_GIFTS_EARNED";
    static constexpr const char* SAVE_LAST_PLAYER_LEVEL = "SAVE_LAST_PLAYER_LEVEL";
    /// Counted by other libraries under a save key of the same name.
    static inline const OrderedMap<std::string, int> MODULE_USER_PROPERTIES = {{"INTERSTITIAL_WATCHED_COUNT", 0}};

    /// Publishes every property from the saved counters, once at start-up.
    static void InitializeAllCustomUserProperties();
    static void AddCloudKeys();
    static void SetFavoriteCakes(int cakes);
    static void IncreaseOrdersBaked(int amount);
    static void IncreaseFreestyleCakesBaked(int amount);
    static void SetTotalCakesBaked();
    static void SetPlayerLevel(int playerLevel);
    static void IncreaseStarsEarned(int starsEarned);
    static void IncreaseGiftsEarned(int gifts);

private:
    static int Increase(const char* saveKey, const char* property, int amount);
    static void Publish(const char* property, int value);
};

}
