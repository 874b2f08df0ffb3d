/*
 * Asks the device for permissions over the bridge and keeps the app's own status for a media type
 * in saved data. The two views stay apart: a device answer changes no saved status here. A request
 * returns at once, and its answer comes back as a message that fires one shared event. The service
 * at the end maps its camera and microphone objects to media types and announces a change once an
 * answer arrives.
 */
#include "framework/flow/permissions/Permissions.h"

#include "engine/platform/Bridge.h"
#include "framework/data/saving/SaveManager.h"

namespace Kelto {

REGISTER_TYPE(Permissions, SingletonComponentBase);

namespace {

BridgeHandle GetPermissionsObject() {
    // Made on first use and kept for the life of the app.
    static const BridgeHandle object = Bridge::New(Permissions::JavaClassName);
    return object;
}

}

void Permissions::Describe(Fields<Permissions>& fields) {
    // The device's answer finds the method by this name, so it must match the string passed in
    // RequestPermission.
    fields.Method("TriggerPermissionCallback", &Permissions::TriggerPermissionCallback);
}

PermissionStatusType Permissions::GetDeviceStatus(PermissionMediaType mediaType) {
    const bool isGranted = GetPermissionsObject()->Call<bool>("CheckPermission", static_cast<int>(mediaType));
    // The device answers only yes or no, so a refusal and a question never asked both read as
    // Unknown, not Denied.
    return isGranted ? PermissionStatusType::Granted : PermissionStatusType::Unknown;
}

void Permissions::RequestPermission(PermissionMediaType mediaType, const std::string& objectName,
                                    const std::string& methodName) {
    GetPermissionsObject()->Call("RequestPermission", static_cast<int>(mediaType), objectName, methodName);
}

void Permissions::RequestPermission(PermissionMediaType mediaType, const Callback<>& permissionCallback) {
    // Held before the request goes out, so that the answer finds it. The answer names no media
    // type: callbacks for the camera and the microphone share this event, and each has to read the
    // status itself.
    m_PermissionCallback.AddOnce(permissionCallback);
    RequestPermission(mediaType, GetObject().GetName(), "TriggerPermissionCallback");
}

void Permissions::TriggerPermissionCallback() { m_PermissionCallback(); }

std::string Permissions::GetStatusKey(PermissionMediaType mediaType) {
    // Storage gives "Storage_KELTO_PERMISSION_STATUS". Renaming an enum entry changes its key and
    // leaves the saved status behind.
    return EnumName(mediaType) + KeltoStatusSaveKeySuffix;
}

PermissionStatusType Permissions::GetKeltoStatus(PermissionMediaType mediaType) {
    // The default 0 is Unknown, which is what a type never saved reads as.
    return static_cast<PermissionStatusType>(Saving::SaveManager::Instance()->Load(GetStatusKey(mediaType), 0));
}

void Permissions::SetKeltoStatus(PermissionMediaType mediaType, PermissionStatusType statusType) {
    Saving::SaveManager::Instance()->Save(GetStatusKey(mediaType), static_cast<int>(statusType));
}

bool Permissions::AreRequiredPermissionsGranted() {
    return GetPermissionsObject()->Call<bool>("AreRequiredPermissionsGranted");
}

bool PermissionsService::IsAllowed(const Permission& permission) const {
    if (permission == m_Camera)
        return Permissions::GetDeviceStatus(PermissionMediaType::Camera) == PermissionStatusType::Granted;
    if (permission == m_Microphone)
        return Permissions::GetDeviceStatus(PermissionMediaType::Mic) == PermissionStatusType::Granted;
    return false;
}

void PermissionsService::Request(const Permission& permission) {
    const bool isCamera = permission == m_Camera;
    // Past this check, anything that is not the camera is the microphone.
    if (!isCamera && permission != m_Microphone) return;
    const PermissionMediaType mediaType = isCamera ? PermissionMediaType::Camera : PermissionMediaType::Mic;
    // Nothing is announced in this case, so a caller should read IsAllowed first instead of
    // waiting for an update.
    if (Permissions::GetDeviceStatus(mediaType) == PermissionStatusType::Granted) return;
    Permissions::Instance()->RequestPermission(mediaType,
                                               isCamera ? Callback<>(this, &PermissionsService::OnCameraAnswered)
                                                        : Callback<>(this, &PermissionsService::OnMicrophoneAnswered));
}

}
