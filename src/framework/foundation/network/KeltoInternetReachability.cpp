/*
 * Answers whether the network can be used from two sources: a flag that messages switch, and the
 * status that the engine reports or a preference overrides. Initialize sets the flag and, on
 * Android, calls the Java side with this component's name. SetNetworkReachability stores the
 * override and then feeds the flag through the same callback as a message from outside, so
 * listeners hear of both alike.
 */
#include "framework/foundation/network/KeltoInternetReachability.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/Preferences.h"

namespace Kelto {

REGISTER_TYPE(KeltoInternetReachability, SingletonComponentBase);

void KeltoInternetReachability::Describe(Fields<KeltoInternetReachability>& fields) {
    fields.Method("InternetIsReachableCallback", &KeltoInternetReachability::InternetIsReachableCallback);
}

float KeltoInternetReachability::GetFailRate() { return Preferences::GetFloat(FailRateKey); }

void KeltoInternetReachability::SetFailRate(float rate) { Preferences::SetFloat(FailRateKey, rate); }

bool KeltoInternetReachability::IsInternetReachable() const {
    const NetworkStatus status = GetNetworkReachability();
    const bool isConnected =
        s_isInternetReachable || status == NetworkStatus::CarrierData || status == NetworkStatus::LocalArea;
    // A new number is drawn on each call, so two calls in a row can differ: at a rate of 0.3, a
    // draw of 0.2 answers no, while 0.5 leaves the answer to the connection.
    return GetFailRate() < Random::Value() && isConnected;
}

NetworkStatus KeltoInternetReachability::GetNetworkReachability() const {
    return static_cast<NetworkStatus>(Preferences::GetInt(NetworkStatusKey, static_cast<int>(Network::GetStatus())));
}

void KeltoInternetReachability::SetNetworkReachability(NetworkStatus status) {
    Preferences::SetInt(NetworkStatusKey, static_cast<int>(status));
    InternetIsReachableCallback(Strings::ToText(status != NetworkStatus::NotReachable));
}

void KeltoInternetReachability::InternetIsReachableCallback(const std::string& status) {
    const bool isReachable = Strings::EqualsIgnoreCase(status, "true");
    // The new value is stored before listeners hear of it, and a repeated message raises nothing.
    if (std::exchange(s_isInternetReachable, isReachable) != isReachable) ReachabilityChanged(isReachable);
}

void KeltoInternetReachability::Initialize() {
    SingletonComponent::Initialize();
    if (DeviceFacts::IsEditor()) return;
    // Outside the editor the flag is false until a message says "true"; in the editor it keeps its
    // initial true.
    s_isInternetReachable = false;
    if (DeviceFacts::IsAndroid())
        Bridge::GetClass("com.kelto.networking.NetworkReachability")->Call("InitializeReachabilityWrapper", GetName());
}

void KeltoInternetReachability::Clear() {
    ReachabilityChanged.Clear();
    SingletonComponent::Clear();
}

}
