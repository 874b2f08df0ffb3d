#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Advertising {
class AdStatusListener;
}

namespace Doughvale {

/// Where the game's screens ask for an advertisement moment, and hear when it is over.
class MarketingUtilities {
public:
    /// Hears the advertisement services registered by now, and the framework's success and result.
    static void Initialize();
    /// Lets go of the framework's events when the engine stops.
    static void Shutdown();

    /// Nothing for an empty location.
    static void PreloadAd(const std::string& adLocation);
    /// Asks for an advertisement there now; true while one is attempted, and the caller then waits for `OnAdEnded`.
    static bool IsTriggeringAd(const std::string& adLocation);

    /// A callback added twice is called once, and moves to the end.
    struct Relay {
        Event<> Callbacks;
        void Add(Callback<> callback);
        void Remove(const Callback<>& callback) { Callbacks.Remove(callback); }
    };
    static inline Relay OnAdStarted;
    static inline Relay OnAdShownSuccess;
    static inline Relay OnAdEnded;

private:
    static void OnAdStatusUpdated(Kelto::Advertising::AdStatusListener& listener);
    static void OnAdShown();
    static void Resume();
};

}
