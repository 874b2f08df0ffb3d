#include "framework/foundation/authentication/legacy/NamedDevice.h"

#include "engine/core/TypeName.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/Preferences.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Authentication::Legacy {

namespace {

constexpr std::string_view ANDROID_PLUG_IN = "com.kelto.authentication.legacy.AndroidDevice";
constexpr std::string_view EDITOR_KEY = "EditorDevice.IsInternal";

}

std::string NamedDevice::ToString() const {
    return Strings::Format("{0} (Name=\"{1}\", IsInternal={2}{3})", GetClassName(), GetName(), IsInternal(),
                           GetDetails());
}

bool NamedDevice::IsInternal() const {
    return Strings::Contains(Strings::ToUpper(GetName()),
                             Strings::ToUpper(SettingsFile::GetText("internal.deviceNameWord")));
}

void NamedDevice::SetInternal(bool) { throw InvalidOperationError(GetClassName() + ": IsInternal cannot be set."); }

std::string NamedDevice::GetName() const { return DeviceFacts::GetName(); }

void NamedDevice::Log(std::string_view message) const { Vevazez::Log(GetClassName(), message); }

std::string NamedDevice::GetClassName() const { return SimpleTypeName(typeid(*this)); }

std::string AndroidDevice::GetName() const {
    return DeviceFacts::IsEditor() ? "" : Bridge::GetClass(ANDROID_PLUG_IN)->Call<std::string>("GetDeviceName");
}

bool AndroidDevice::HasInternalFile() {
    return !DeviceFacts::IsEditor() &&
           Bridge::GetClass(ANDROID_PLUG_IN)->Call<bool>("HasInternalFile", ".KeltoGameFiles", "internaldevice.json");
}

std::string AndroidDevice::GetDetails() const { return Strings::Format(", InternalFile={0}", HasInternalFile()); }

void iOSDevice::Log(std::string_view message) const { Vevazez::LogNative(GetClassName(), message); }

bool EditorDevice::IsInternal() const { return Preferences::GetInt(EDITOR_KEY) == 1; }

void EditorDevice::SetInternal(bool isInternal) { Preferences::SetInt(EDITOR_KEY, isInternal); }

}
