/*
 * Reports the network's reachability to the scene and answers questions about the speaker. The
 * watch runs at the end of each frame and sends a message only when the state differs from the
 * last one reported. The speaker's volume is the setting `device.volume`, both as volume and as
 * ratio.
 */
#include "device/Plugins.h"
#include "engine/core/FrameLoop.h"
#include "engine/net/Network.h"
#include "engine/platform/SettingsFile.h"
#include "engine/scene/Messages.h"

namespace DesktopDevice {

namespace {

/// Tells a scene object whether the network is reachable: once at first, and again at each change.
struct ReachabilityWatch {
    std::string ObjectName;
    std::optional<bool> Reported;

    void operator()() {
        const bool isReachable = Network::GetStatus() != NetworkStatus::NotReachable;
        // `Reported` starts empty, which equals neither true nor false, so the first run always
        // sends. After that, the states false, false, true send only at the third.
        if (std::exchange(Reported, isReachable) != isReachable)
            Messages::Send(ObjectName, "InternetIsReachableCallback", isReachable ? "true" : "false");
    }
};

void WatchReachability(const std::string& objectName) {
    const auto watch = std::make_shared<ReachabilityWatch>(ReachabilityWatch{objectName});
    // Takes away the watch of an earlier call, so only the latest object is told. The new watch
    // starts with nothing reported and so sends the current state anew.
    FrameLoop::Remove(ePhase::END_OF_FRAME, typeid(ReachabilityWatch));
    FrameLoop::Append(ePhase::END_OF_FRAME, typeid(ReachabilityWatch), Unowned([watch] { (*watch)(); }));
}

}

void InstallHardwareClasses() {
    Bridge::DefineClass("com.kelto.networking.NetworkReachability")
        .Define("InitializeReachabilityWrapper", [](const std::string& objectName) { WatchReachability(objectName); });

    BridgeObject& speaker = Bridge::DefineClass("com.kelto.hardware.AndroidSpeaker");
    speaker.Define("getMusicStreamVolume", [] { return SettingsFile::GetFloat("device.volume"); });
    speaker.Define("getMusicStreamVolumeRatio", [] { return SettingsFile::GetFloat("device.volume"); });
    speaker.Define("getDeviceAudioSource", [] { return "Speaker"; });
}

}
