/*
 * Carries the app's platform requests to Android through Java classes reached over the bridge:
 * message boxes, the busy sign, system facts and packaged files. Dialog presses travel the other
 * way, through a proxy into a locked queue and from there to the main thread. The platform service
 * also hooks up the stylus and touch cancellation for as long as it lives. Packaged-file checks
 * and the revision take another route inside the editor.
 */
#include "framework/flow/platform/AndroidPlatformService.h"

#include "engine/core/MainThread.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/FileSystem.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/platform/android/DeviceHooks.h"
#include "framework/foundation/BuildInfo.h"

namespace Kelto::Platforms {

void EngineUriHandler::Open(const std::string& uri) { UrlOpener::Open(uri); }

AndroidNativeDialog::AndroidNativeDialog() : m_JavaObject(Bridge::New(JavaClassName)) {
    // Defined before the proxy is handed over, so the device never holds one that lacks its
    // handler.
    m_Proxy.Define("OnButtonPressed", [this](int index) { OnButtonPressed(index); });
    m_JavaObject->Call("setProxy", m_Proxy.GetHandle());
}

void AndroidNativeDialog::SetCancellable(bool isCancellable) { m_JavaObject->Call("setCancelable", isCancellable); }

void AndroidNativeDialog::Show() {
    // Working copies: the members keep their localization keys, so a later Show looks the texts up
    // again.
    std::optional<std::string> message = m_Message;
    std::optional<std::string> title = m_Title;
    // Without a localization service, the keys themselves are shown.
    if (const auto localization = CoreServices::Get<Localization::ILocalizationService>();
        m_IsLocalized && localization) {
        message = localization->FindText(m_Message);
        title = localization->FindText(m_Title);
    }
    m_JavaObject->Call("setMessage", message);
    m_JavaObject->Call("setTitle", title);

    if (m_Buttons.empty()) {
        m_JavaObject->Call("setDismissable", false);
    } else {
        std::vector<std::string> labels;
        // The map is sorted by index, so buttons 0 "Yes" and 1 "No" go out as "Yes:No", whatever
        // order they were added in.
        for (const auto& [index, button] : m_Buttons)
            if (button.Text) labels.push_back(*button.Text);
        m_JavaObject->Call("setButtons", Strings::Join(labels, ButtonDelimiter), std::string(ButtonDelimiter));
    }
    m_JavaObject->Call("run");
}

void AndroidNativeDialog::Hide() { m_JavaObject->Call("dismiss"); }

void AndroidNativeDialog::OnButtonPressed(int index) {
    const auto found = m_Buttons.find(index);
    // A press on an unknown index or on a button without an action is dropped.
    if (found == m_Buttons.end() || !found->second.Action) return;
    {
        // The lock guards only the queue, which the pressing thread and the main thread share.
        const std::lock_guard lock(m_PressedMutex);
        m_Pressed.push_back(found->second.Action);
    }
    // One post per queued action, matching RunPressedActions, which takes one action per run.
    MainThread::Post(Callback<>(this, &AndroidNativeDialog::RunPressedActions));
}

void AndroidNativeDialog::RunPressedActions() {
    std::vector<Callback<>> pressed;
    {
        const std::lock_guard lock(m_PressedMutex);
        if (m_Pressed.empty()) return;
        // Takes only the oldest action. After two presses within a frame, two posted runs handle
        // one each, in the order pressed.
        pressed.push_back(m_Pressed.front());
        m_Pressed.erase(m_Pressed.begin());
    }
    // Runs after the lock is released. The mutex is not recursive, so an action that led back to
    // OnButtonPressed on this thread would otherwise block itself.
    for (const Callback<>& action : pressed)
        action();
}

AndroidNativeSpinner::AndroidNativeSpinner() : m_JavaObject(Bridge::New(JavaClassName)) {
    m_JavaObject->Call("setProxy", m_Proxy.GetHandle());
}

void AndroidNativeSpinner::SetOverlayVisible(bool isVisible) { m_JavaObject->Call("setOverlayVisible", isVisible); }

void AndroidNativeSpinner::Show() {
    m_JavaObject->Call("run");
    // Raised as soon as the call returns, not on an answer from the device; Hide does the same
    // with Hidden.
    Shown();
}

void AndroidNativeSpinner::Hide() {
    m_JavaObject->Call("dismiss");
    Hidden();
}

AndroidPlatformService::AndroidPlatformService() {
    // The stylus is added only when the hardware service is already registered at this point; it
    // is not tried again later.
    if (const auto hardware = CoreServices::Get<IHardwareService>())
        hardware->AddDevice<IStylus>(std::make_shared<Android::AndroidStylus>());
    if (BuildInfo::IsDevelopmentBuild()) {
        Android::AndroidStrictMode::SetThreadPolicyDetectAll();
        Android::AndroidStrictMode::SetVmPolicyDetectAll();
    }
    // The event is static and outlives this object, so the destructor has to remove the handler
    // again.
    Android::ActivityTouchEventProxy::TouchCancelled.Add(this, &AndroidPlatformService::OnTouchCancelled);
}

AndroidPlatformService::~AndroidPlatformService() {
    Android::ActivityTouchEventProxy::TouchCancelled.Remove(this, &AndroidPlatformService::OnTouchCancelled);
}

void AndroidPlatformService::OnTouchCancelled() { Log::Write(eLogLevel::INFO, Tag, "OnTouchCancelled"); }

BridgeHandle AndroidPlatformService::GetJavaClass() {
    // Made on first use, then reused by the calls that go through this object.
    if (!m_JavaClass) m_JavaClass = Bridge::New(JavaClassName);
    return m_JavaClass;
}

std::optional<Version> AndroidPlatformService::GetVersion() const {
    const std::string release = Bridge::GetClass("android.os.Build$VERSION")->Get<std::string>("RELEASE");
    // A bare major number, as newer systems report, is no dotted version.
    return Version::TryParse(release);
}

bool AndroidPlatformService::IsInstalled(const std::string& id) const {
    // Goes through the class itself, since this method is const and GetJavaClass may have to store
    // a new object.
    return Bridge::GetClass(JavaClassName)->Call<bool>("isInstalled", id);
}

void AndroidPlatformService::LogNative(const std::string& tag, const std::string& message) {
    GetJavaClass()->Call<bool>("logNative", tag, message);
}

void AndroidPlatformService::ClearData() { GetJavaClass()->Call("clearData", AppInfo::GetIdentifier()); }

std::string AndroidPlatformService::GetExternalStorageDirectory() {
    return GetJavaClass()->Call<std::string>("GetExternalStorageDirectory");
}

bool AndroidStreamingAssets::FileExists(const std::string& uri) const {
    // The editor has no Android device to ask, so the address is checked as an ordinary file path.
    if (DeviceFacts::IsEditor()) return FileSystem::FileExists(uri);
    try {
        return Bridge::GetClass(JavaClassName)->Call<bool>("fileExists", uri);
    } catch (const std::exception& error) {
        // A failed bridge call ends here, so callers such as HasPackagedFile get false instead of
        // an exception.
        Log::Exception(error, "AndroidStreamingAssets");
        return false;
    }
}

std::string AndroidApplicationService::GetRevision() const {
    if (DeviceFacts::IsEditor()) return "0";
    // The class is looked up by the app's identifier, so BuildConfig has to live in the package of
    // that name.
    const int code = Bridge::GetClass(AppInfo::GetIdentifier() + ".BuildConfig")->Get<int>("VERSION_CODE");
    // A code of 42 gives "42", and -1 is raised to "0".
    return std::to_string(std::max(code, 0));
}

std::string AndroidApplicationService::GetVersion() const { return AppInfo::GetVersion(); }
std::string AndroidApplicationService::GetName() const { return AppInfo::GetProductName(); }

std::string PlatformDirectoryResolver::GetPlatformName(RuntimePlatform platform) {
    // Inside the editor the argument is ignored, and the answer is "Android" for any platform.
    if (DeviceFacts::IsEditor()) platform = RuntimePlatform::Android;
    switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::iOS: return "iOS";
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer: return "OSX";
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::WindowsPlayer: return "Windows";
    }
    // A platform without a case above uses its enum name as the folder name.
    return EnumName(platform);
}

}
