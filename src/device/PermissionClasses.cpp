/*
 * Plays the part of Android's permission system from two lists in the settings: the permissions
 * that are denied, and those that the user has not been asked for yet. A permission on neither
 * list is granted. Checks only read the lists; a request takes the name off the unasked list, as
 * if the user had just answered, and sends the outcome to a scene object.
 */
#include "device/Plugins.h"
#include "engine/core/Strings.h"
#include "engine/platform/SettingsFile.h"
#include "engine/scene/Messages.h"

#include <algorithm>
#include <array>

namespace DesktopDevice {

namespace {

/// By the number that the app passes.
constexpr std::array PERMISSION_NAMES = {"Camera",  "Mic", "Contacts", "Location", "Phone",
                                         "Sensors", "Sms", "Storage",  "Photo"};
constexpr std::string_view DENIED_SETTING = "device.deniedPermissions";
constexpr std::string_view UNASKED_SETTING = "device.unaskedPermissions";

std::string GetPermissionName(int mediaType) {
    // The number is an index into the names: 0 is "Camera" and 8 is "Photo", while 9 or a negative
    // one throws instead of reading outside the array.
    if (mediaType < 0 || mediaType >= std::ssize(PERMISSION_NAMES)) throw BridgeError("There is no such permission.");
    return PERMISSION_NAMES[mediaType];
}

bool IsPermissionGranted(const std::string& name) {
    return std::ranges::count(SettingsFile::GetList(DENIED_SETTING), name) == 0 &&
           std::ranges::count(SettingsFile::GetList(UNASKED_SETTING), name) == 0;
}

void RequestPermission(const std::string& name, const std::string& objectName, const std::string& method) {
    auto unasked = SettingsFile::GetList(UNASKED_SETTING);
    std::erase(unasked, name);
    // Must come before the check below, which would otherwise still find the name unasked and
    // answer "Denied". With "Camera,Mic" unasked, a request for "Camera" leaves "Mic", and the
    // answer then depends on the denied list alone.
    SettingsFile::Set(UNASKED_SETTING, Strings::Join(unasked, ","));

    // The gallery saver reads the answer as the name of a status; everyone else expects capitals.
    const std::string status = IsPermissionGranted(name) ? "Granted" : "Denied";
    Messages::Send(objectName, method, method == "OnAuthorizationCallback" ? status : Strings::ToUpper(status));
}

}

void InstallPermissionClasses() {
    BridgeObject& permissions = Bridge::DefineClass("com.kelto.permissions.Permissions");
    permissions.Define("CheckPermission",
                       [](int mediaType) { return IsPermissionGranted(GetPermissionName(mediaType)); });
    permissions.Define("RequestPermission",
                       [](int mediaType, const std::string& objectName, const std::string& method) {
                           // The number is looked up first, so an unknown one throws before any
                           // setting changes.
                           RequestPermission(GetPermissionName(mediaType), objectName, method);
                       });
    // The game can be played without any.
    permissions.Define("AreRequiredPermissionsGranted", [] { return true; });

    Bridge::DefineClass("androidx.core.content.ContextCompat")
        .Define("checkSelfPermission", [](const BridgeHandle&, const std::string& name) {
            // These are Android's own values: 0 for granted and -1 for denied. Reading and writing
            // external storage both follow the one "Storage" entry; any other permission is
            // reported as denied.
            return name.ends_with("_EXTERNAL_STORAGE") && IsPermissionGranted("Storage") ? 0 : -1;
        });
}

}
