/*
 * Reports what the player does and keeps the player's counters in step between the save store and
 * the telemetry's user properties. Each event fills in its parameters, is logged and is emptied
 * again, so one object can serve many times. The counters follow one path: load, add, save, then
 * set the property of the same meaning. `InitializeAllCustomUserProperties` sets the properties
 * from the store, and the other methods keep them current afterwards.
 */
#include "game/menu/telemetry/GameTelemetry.h"

#include "engine/platform/DeviceFacts.h"
#include "engine/render/Camera.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/progression/ProgressionService.h"

namespace Doughvale {

namespace {

constexpr int LOW_MEMORY_MEGABYTES = 700;

bool IsLowMemory(int megabytes) { return megabytes >= 1 && megabytes <= LOW_MEMORY_MEGABYTES; }

// The parameters are copied into the logged event before they are cleared. Clearing matters for
// events that live long, such as the one `ProgressionService` keeps as a member, which would
// otherwise carry old values into the next log.
void LogAndClearParameters(TelemetryEvent& event) {
    KeltoTelemetry::LogEvent(event.GetEventName(), TelemetryParameters(event.GetParameters()), false);
    event.ClearParameters();
}

}

void StartCakeTelemetryEvent::LogEvent(const std::string& cakeName, int starsToGain, const std::string& character) {
    AddParameter(CAKE_NAME, cakeName);
    AddParameter(STAR_VALUE, std::to_string(starsToGain));
    // A cake without a customer is logged as `NO_ORDER`, so the parameter is not left empty.
    AddParameter(CHARACTER, character.empty() ? NO_ORDER : character);
    LogAndClearParameters(*this);
}

void UnlockItemTelemetryEvent::LogEvent(const std::string& itemName, const std::string& unlockMethod) {
    AddParameter(ITEM_NAME, itemName);
    AddParameter(UNLOCK_METHOD, unlockMethod);
    const auto progression = DoughvaleServices::Get<Progression::ProgressionService>();
    // Without the service the level is given as 1, the same value a new player starts with.
    AddParameter(PLAYER_LEVEL, std::to_string(progression ? progression->GetCurrentLevel() : 1));
    LogAndClearParameters(*this);
}

void ExitMainMenuTelemetry::LogEvent(const std::string& exitReason, const std::string& exitReasonDetail) {
    AddParameter(EXIT_REASON, exitReason);
    AddParameter(EXIT_REASON_DETAIL, exitReasonDetail);
    AddParameter(DURATION, GetDurationSecondsString());
    SetStopTime();
    LogAndClear();
}

bool DeviceInfo::IsTablet() {
    // Until there is a GUI camera the answer is false, so an early call can differ from a later
    // one. A 4:3 screen has an aspect of about 1.33 and passes; 16:9 is about 1.78 and does not.
    if (CameraManager::IsInstanceNull()) return false;
    const Ref<Camera> camera = CameraManager::Instance()->GetGUICamera();
    return camera && camera->GetAspect() <= 1.5f;
}

bool DeviceInfo::HasLowMemory() {
    const auto hardware = CoreServices::Get<IHardwareService>();
    // One low reading is enough. If the service reports 0 and the engine 650, the device counts as
    // low; 900 and 650 give the same answer. When there is no service, the engine's figure decides
    // alone.
    return (hardware && IsLowMemory(hardware->GetSystemMemorySize())) ||
           IsLowMemory(DeviceFacts::GetSystemMemorySize());
}

void CustomUserProperties::InitializeAllCustomUserProperties() {
    // The cloud keys are registered before the first counter is read.
    AddCloudKeys();
    const auto saves = SaveManager::Instance();
    KeltoTelemetry::SetUserProperty(DEVICE_TIER,
                                    std::optional<std::string>(DeviceInfo::IsLowEndDevice() ? "True" : "False"));
    // The total has no save key of its own and is the sum of these two: 12 orders and 5 freestyle
    // cakes give 17.
    const int orders = saves->Load(SAVE_ORDERS_BAKED, 0);
    const int freestyle = saves->Load(SAVE_FREESTYLE_CAKES_BAKED, 0);
    KeltoTelemetry::SetUserProperty(ORDERS_BAKED, std::optional(std::to_string(orders)));
    KeltoTelemetry::SetUserProperty(FREESTYLE_CAKES_BAKED, std::optional(std::to_string(freestyle)));
    KeltoTelemetry::SetUserProperty(TOTAL_NB_CAKES_BAKED, std::optional(std::to_string(orders + freestyle)));
    KeltoTelemetry::SetUserProperty(FAVORITE_CAKES, std::optional(std::to_string(saves->Load(SAVE_FAVORITE_CAKES, 0))));
    KeltoTelemetry::SetUserProperty(TOTAL_NB_STARS_EARNED,
                                    std::optional(std::to_string(saves->Load(SAVE_TOTAL_STARS_EARNED, 0))));
    KeltoTelemetry::SetUserProperty(TOTAL_NB_GIFTS_EARNED,
                                    std::optional(std::to_string(saves->Load(SAVE_TOTAL_NB_GIFTS_EARNED, 0))));
    KeltoTelemetry::SetUserProperty(CURRENT_PLAYER_LEVEL,
                                    std::optional(std::to_string(saves->Load(SAVE_LAST_PLAYER_LEVEL, 1))));
    for (const auto& [key, defaultValue] : MODULE_USER_PROPERTIES)
        KeltoTelemetry::SetUserProperty(key, std::optional(std::to_string(saves->Load(key, defaultValue))));
    // One update follows the whole batch, instead of one for each property.
    KeltoTelemetry::UpdateUserProperties();
}

void CustomUserProperties::AddCloudKeys() {
    const auto saves = SaveManager::Instance();
    // A new saved counter needs its key here as well as a line in
    // `InitializeAllCustomUserProperties`. The device tier and the cake total are absent because
    // they are worked out, not saved.
    for (const char* key : {SAVE_FAVORITE_CAKES, SAVE_ORDERS_BAKED, SAVE_FREESTYLE_CAKES_BAKED, SAVE_LAST_PLAYER_LEVEL,
                            SAVE_TOTAL_STARS_EARNED, SAVE_TOTAL_NB_GIFTS_EARNED})
        saves->AddCloudKey(key, false);
    for (const auto& [key, defaultValue] : MODULE_USER_PROPERTIES)
        saves->AddCloudKey(key, false);
}

// Sets the property and updates at once, but saves nothing; callers write the store themselves.
void CustomUserProperties::Publish(const char* property, int value) {
    KeltoTelemetry::SetUserProperty(property, std::optional(std::to_string(value)));
    KeltoTelemetry::UpdateUserProperties();
}

// Saves the new count and sets its property without updating, so each caller must follow with
// `Publish` or `UpdateUserProperties`. A counter not yet saved starts from 0, and a saved 7 with
// an amount of 2 is stored and returned as 9. The amount is not checked, so a negative one lowers
// the count.
int CustomUserProperties::Increase(const char* saveKey, const char* property, int amount) {
    const auto saves = SaveManager::Instance();
    const int value = saves->Load(saveKey, 0) + amount;
    saves->Save(saveKey, value, true);
    KeltoTelemetry::SetUserProperty(property, std::optional(std::to_string(value)));
    return value;
}

void CustomUserProperties::SetFavoriteCakes(int cakes) {
    SaveManager::Instance()->Save(SAVE_FAVORITE_CAKES, cakes, true);
    Publish(FAVORITE_CAKES, cakes);
}

void CustomUserProperties::IncreaseOrdersBaked(int amount) {
    Increase(SAVE_ORDERS_BAKED, ORDERS_BAKED, amount);
    // The total is read back from the store, so it must come after the increase. Its `Publish`
    // also brings the update that `Increase` leaves out.
    SetTotalCakesBaked();
}

void CustomUserProperties::IncreaseFreestyleCakesBaked(int amount) {
    Increase(SAVE_FREESTYLE_CAKES_BAKED, FREESTYLE_CAKES_BAKED, amount);
    SetTotalCakesBaked();
}

void CustomUserProperties::SetTotalCakesBaked() {
    const auto saves = SaveManager::Instance();
    Publish(TOTAL_NB_CAKES_BAKED, saves->Load(SAVE_FREESTYLE_CAKES_BAKED, 0) + saves->Load(SAVE_ORDERS_BAKED, 0));
}

void CustomUserProperties::SetPlayerLevel(int playerLevel) {
    // The level replaces the saved one as it is given, higher or lower; nothing is added up here.
    SaveManager::Instance()->Save(SAVE_LAST_PLAYER_LEVEL, playerLevel, true);
    Publish(CURRENT_PLAYER_LEVEL, playerLevel);
}

void CustomUserProperties::IncreaseStarsEarned(int starsEarned) {
    Increase(SAVE_TOTAL_STARS_EARNED, TOTAL_NB_STARS_EARNED, starsEarned);
    KeltoTelemetry::UpdateUserProperties();
}

void CustomUserProperties::IncreaseGiftsEarned(int gifts) {
    Increase(SAVE_TOTAL_NB_GIFTS_EARNED, TOTAL_NB_GIFTS_EARNED, gifts);
    KeltoTelemetry::UpdateUserProperties();
}

}
