#pragma once

#include "engine/platform/BridgeProxy.h"
#include "engine/platform/DeviceFacts.h"
#include "framework/flow/platform/IApplicationService.h"
#include "framework/flow/platform/IPlatformService.h"

#include <map>
#include <mutex>

namespace Kelto::Platforms {

/// Opens an address through the engine, which lets the system choose the app for it.
class EngineUriHandler : public IUriHandler {
public:
    void Open(const std::string& uri) override;
};

/// The system's message box. Button presses may come from another thread; their actions run on the main thread at
/// the next frame, once per press.
class AndroidNativeDialog : public INativeDialog, public Tracked {
public:
    static constexpr const char* JavaClassName = "com.kelto.platforms.android.AndroidDialog";
    static constexpr const char* ProxyName = "com.kelto.platforms.android.AndroidDialogProxy";
    static constexpr const char* ButtonDelimiter = ":";

    AndroidNativeDialog();

    void SetCancellable(bool isCancellable) override;
    void SetLocalized(bool isLocalized) override { m_IsLocalized = isLocalized; }
    bool IsLocalized() const { return m_IsLocalized; }
    void SetMessage(std::string message) override { m_Message = std::move(message); }
    const std::string& GetMessage() const { return m_Message; }
    void SetTitle(std::string title) override { m_Title = std::move(title); }
    const std::string& GetTitle() const { return m_Title; }
    void AddButton(NativeDialogButton button) override { m_Buttons[button.Index] = std::move(button); }
    void Show() override;
    void Hide();

    void OnButtonPressed(int index);

private:
    void RunPressedActions();

    std::map<int, NativeDialogButton> m_Buttons;
    BridgeHandle m_JavaObject;
    BridgeProxy m_Proxy{ProxyName};
    bool m_IsLocalized = false;
    std::string m_Message;
    std::string m_Title;
    std::mutex m_PressedMutex;
    std::vector<Callback<>> m_Pressed;
};

/// The system's busy sign, optionally over a shade.
class AndroidNativeSpinner : public INativeSpinner {
public:
    static constexpr const char* JavaClassName = "com.kelto.platforms.android.AndroidSpinnerDialog";
    static constexpr const char* ProxyName = "com.kelto.platforms.android.AndroidSpinnerProxy";

    AndroidNativeSpinner();

    Event<> Hidden;
    Event<> Shown;

    void SetOverlayVisible(bool isVisible);
    void Hide();
    void Show();

private:
    BridgeHandle m_JavaObject;
    BridgeProxy m_Proxy{ProxyName};
};

/// The operating system, through the device's platform class.
class AndroidPlatformService : public IPlatformService, public Tracked {
public:
    static constexpr const char* JavaClassName = "com.kelto.platforms.android.AndroidPlatform";
    static constexpr const char* Tag = "AndroidPlatformService";

    AndroidPlatformService();
    ~AndroidPlatformService() override;

    std::shared_ptr<IUriHandler> GetUriHandler() const override { return m_UriHandler; }
    /// A bare major release such as "13" reads as 13.0.
    std::optional<Version> GetVersion() const override;
    std::shared_ptr<INativeDialog> CreateNativeDialog() override { return std::make_shared<AndroidNativeDialog>(); }
    bool IsInstalled(const std::string& id) const override;
    /// The system's settings for this app cannot be opened from here.
    void OpenAppSettings() override {}

    OperatingSystemFamily GetFamily() const { return DeviceFacts::GetOperatingSystemFamily(); }
    std::string GetName() const { return DeviceFacts::GetOperatingSystem(); }
    RuntimePlatform GetType() const { return RuntimePlatform::Android; }
    std::shared_ptr<AndroidNativeSpinner> CreateNativeSpinner() { return std::make_shared<AndroidNativeSpinner>(); }
    void LogNative(const std::string& tag, const std::string& message);
    /// Erases everything the app has stored.
    void ClearData();
    std::string GetExternalStorageDirectory();

private:
    void OnTouchCancelled();
    BridgeHandle GetJavaClass();

    BridgeHandle m_JavaClass;
    std::shared_ptr<IUriHandler> m_UriHandler = std::make_shared<EngineUriHandler>();
};

class AndroidStreamingAssets : public IStreamingAssets {
public:
    static constexpr const char* JavaClassName = "com.kelto.platforms.android.AndroidStreamingAssets";

    /// False, with the error logged, when the device cannot tell.
    bool FileExists(const std::string& uri) const override;
};

class AndroidApplicationService : public IApplicationService {
public:
    /// The build's version code; "0" inside an authoring tool or when it is negative.
    std::string GetRevision() const override;
    std::shared_ptr<IStreamingAssets> GetStreamingAssets() const override { return m_StreamingAssets; }
    std::string GetVersion() const override;
    std::string GetName() const;

private:
    std::shared_ptr<IStreamingAssets> m_StreamingAssets = std::make_shared<AndroidStreamingAssets>();
};

/// The folder name of per-platform downloadable content.
class PlatformDirectoryResolver {
public:
    static std::string GetPlatformName(RuntimePlatform platform);
};

}
