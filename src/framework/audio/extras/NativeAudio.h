#pragma once

namespace Kelto::Audio {

/// The doorway to the device's native audio layer. Android has none of these controls, so they have no effect.
class NativeAudio {
public:
    static void Init() {}
    static void Close() {}
    static void ForceSpeaker() {}
    static void SetRingSilentSwitch(bool /*enable*/) {}
    static bool AreHeadphonesPluggedIn() { return false; }
};

}
