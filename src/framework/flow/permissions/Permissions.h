#pragma once

#include "framework/flow/permissions/IPermissionsService.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto {

/// The number is what the device's permissions class receives.
enum class PermissionMediaType {
    Camera = 0,
    Mic = 1,
    Contacts = 2,
    Location = 3,
    Phone = 4,
    Sensors = 5,
    Sms = 6,
    Storage = 7,
    Photo = 8
};
ENUM_NAMES(PermissionMediaType, Camera, Mic, Contacts, Location, Phone, Sensors, Sms, Storage, Photo)

enum class PermissionStatusType { Unrestricted = -1, Unknown = 0, Granted = 1, Denied = 2, Restricted = 3 };
ENUM_NAMES(PermissionStatusType, Unrestricted, Unknown, Granted, Denied, Restricted)

/// Asks the system for its permissions, and keeps the app's own view of each one. A request is answered later by a
/// message to the named method of the named scene object.
class Permissions : public SingletonComponent<Permissions> {
public:
    static constexpr const char* JavaClassName = "com.kelto.permissions.Permissions";
    static constexpr const char* PermissionCallbackGranted = "GRANTED";
    static constexpr const char* PermissionCallbackDenied = "DENIED";
    static constexpr const char* PermissionCallbackUnrestricted = "UNRESTRICTED";
    static constexpr const char* KeltoStatusSaveKeySuffix = "_KELTO_PERMISSION_STATUS";

    static void Describe(Fields<Permissions>& fields);

    /// `Granted`, or `Unknown` while the system has not granted it.
    static PermissionStatusType GetDeviceStatus(PermissionMediaType mediaType);
    static void RequestPermission(PermissionMediaType mediaType, const std::string& objectName,
                                  const std::string& methodName);
    /// The callback is held once, and runs at every answer from then on.
    void RequestPermission(PermissionMediaType mediaType, const Callback<>& permissionCallback);
    void TriggerPermissionCallback();

    static PermissionStatusType GetKeltoStatus(PermissionMediaType mediaType);
    static void SetKeltoStatus(PermissionMediaType mediaType, PermissionStatusType statusType);
    static bool AreRequiredPermissionsGranted();
    /// The system's settings for this app cannot be opened from here on this platform.
    static void GoToPrivacySettings() {}

    /// Where the tablet's own permission popup and its button appear, in the interface's units.
    static Bounds GetNativePopupBounds() { return {{0.55f, 0.2f, 0}, {269.99f, 126.3f, 1}}; }
    static Bounds GetNativeOkButtonBounds() { return {{68.2f, -40.4f, 0}, {135.4f, 44.6f, 1}}; }

private:
    static std::string GetStatusKey(PermissionMediaType mediaType);

    Event<> m_PermissionCallback;
};

/// The camera and the microphone as objects whose changes are announced.
class PermissionsService : public IPermissionsService, public Tracked {
public:
    const Permission& GetCamera() const override { return m_Camera; }
    const Permission& GetMicrophone() const override { return m_Microphone; }
    bool IsAllowed(const Permission& permission) const override;
    void Request(const Permission& permission) override;

private:
    void OnCameraAnswered() { Updated(m_Camera); }
    void OnMicrophoneAnswered() { Updated(m_Microphone); }

    Permission m_Camera{"Permission.Camera"};
    Permission m_Microphone{"Permission.Microphone"};
};

}
