/*
 * Keeps a clock as a reference time plus the real seconds that have passed since it was set.
 * Refresh sets the reference from the device until this run has accepted a time server's answer,
 * and OnInternetTimeReceived sets it from the answer. The answer and its age in seconds are also
 * saved, and EachFrame raises that age in steps; IsTrusted weighs the clock against both. The
 * static functions share one ClockState, made at its first use, but trust also needs the
 * configuration that Initialize loads.
 */
#include "framework/data/time/ValidatedTime.h"

#include "engine/core/Clock.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/time/ValidatedTimeConfiguration.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/network/NtpClient.h"

namespace Kelto {

namespace {

constexpr float ATTEMPT_TIMEOUT = 1;

/// A saved value as it was last read and parsed, which stands until the store says that the key may have changed.
template <class T>
struct KeptValue {
    Ref<SaveManager> Store;
    std::uint64_t Revision = 0;
    std::optional<T> Value;
};

struct ClockState {
    static ClockState& Get() {
        // Never deleted, so code that runs while the program shuts down can still ask for the
        // time.
        static auto* const s_state = new ClockState;
        return *s_state;
    }

    // The two references belong together: a new time with the old timestamp would add the seconds
    // since the earlier setting a second time.
    void SetUtcTime(DateTime time) {
        ReferenceTime = time;
        ReferenceTimestamp = Time::Real();
    }

    /// The clock starts before saving does, so its keys are made secure at their first use.
    Ref<SaveManager> FindSaveManager() {
        if (!SecuredStore && !SaveManager::IsInstanceNull()) {
            SecuredStore = SaveManager::Instance();
            SecuredStore->AddEncryptedKey(ValidatedTime::SecondsSinceServerResponseKey);
            SecuredStore->AddEncryptedKey(ValidatedTime::UtcServerTimeKey);
        }
        return SecuredStore;
    }

    /// Read and parsed again only when the key was written, or the store changed, since the last time: the clock asks
    /// for both values every frame.
    template <class T, class Parse>
    T LoadKept(const std::string& key, KeptValue<T>& kept, Parse parse) {
        const Ref<SaveManager> store = FindSaveManager();
        const std::uint64_t revision = store ? store->GetRevision(key) : 0;
        // The store differs from the kept one when it first appears, so a default that was kept
        // while there was no save manager gives way to the saved value.
        if (!kept.Value || kept.Store != store || kept.Revision != revision)
            kept = {store, revision, parse(store ? store->Load(key, "") : "")};
        return *kept.Value;
    }

    void Save(const char* key, const std::string& text) {
        // Without a save manager the text is dropped, and the clock goes on from memory alone.
        if (FindSaveManager()) SecuredStore->SaveThreadSafe(key, text);
    }

    DateTime GetUtcServerTime() {
        static const std::string key = ValidatedTime::UtcServerTimeKey;
        return LoadKept(key, UtcServerTime, [](const std::string& text) {
            // A missing or unreadable time becomes the earliest one, so that a later answer from
            // the server can replace it.
            return DateTime::TryParse(text).value_or(DateTime::MinValue());
        });
    }

    int GetSecondsSinceServerResponse() {
        static const std::string key = ValidatedTime::SecondsSinceServerResponseKey;
        return LoadKept(key, SecondsSinceServerResponse,
                        [](const std::string& text) { return Strings::ParseInt(text).value_or(0); });
    }

    // Both tests must pass: the clock is within the margin of the last answer, and the counted age
    // is below it. With a margin of 21600 seconds and steps of 300, the age reaches 21600 at the
    // 72nd step and trust ends. The age still counts when the device clock has been set back close
    // to the saved answer. Before the configuration is loaded nothing is trusted.
    bool IsClientTimeTrusted(DateTime clientTime, DateTime serverTime, int drift) const {
        return Configuration && (clientTime - serverTime).Abs() <= Configuration->ErrorMargin &&
               Configuration->ErrorMargin.GetTotalSeconds() > drift;
    }

    NtpClient Client;
    std::shared_ptr<ValidatedTimeConfiguration> Configuration;
    Ref<SaveManager> SecuredStore;
    KeptValue<DateTime> UtcServerTime;
    KeptValue<int> SecondsSinceServerResponse;
    bool HasReceivedServerResponse = false;
    DateTime ReferenceTime = Clock::UtcNow();
    double ReferenceTimestamp = Time::Real();
};

}

REGISTER_TYPE(ValidatedTime, SingletonComponentBase);
REGISTER_HOOK(AFTER_FIRST_SCENE, ValidatedTime::PrewarmInstance);

DateTime ValidatedTime::GetUtcTime() {
    const ClockState& state = ClockState::Get();
    // A reference of 12:00:00 set at real second 10 gives 12:00:15 at real second 25. A change to
    // the device clock has no effect until Refresh sets the reference again.
    return state.ReferenceTime.AddSeconds(Time::Real() - state.ReferenceTimestamp);
}

DateTime ValidatedTime::GetLocalTime() { return Clock::ToLocal(GetUtcTime()); }

bool ValidatedTime::IsTrusted() {
    ClockState& state = ClockState::Get();
    return state.IsClientTimeTrusted(GetUtcTime(), state.GetUtcServerTime(), state.GetSecondsSinceServerResponse());
}

std::string ValidatedTime::ToString() const {
    return Strings::Format(R"(IsTrusted="{0}", LocalTime="{1}", UtcTime="{2}")", IsTrusted(), GetLocalTime().ToString(),
                           GetUtcTime().ToString());
}

void ValidatedTime::Initialize() {
    SingletonComponent::Initialize();
    // Must be set before the first frame, because EachFrame reads the interval from it without a
    // check.
    ClockState::Get().Configuration = DynamicConfiguration::Create<ValidatedTimeConfiguration>();
    Refresh();
}

void ValidatedTime::WhenEnabled() {
    if (!KeltoInternetReachability::IsInstanceNull())
        KeltoInternetReachability::Instance()->ReachabilityChanged.Add(&OnNetworkReachabilityChanged);
}

void ValidatedTime::WhenDisabled() {
    if (!KeltoInternetReachability::IsInstanceNull())
        KeltoInternetReachability::Instance()->ReachabilityChanged.Remove(&OnNetworkReachabilityChanged);
}

void ValidatedTime::EachFrame() {
    ClockState& state = ClockState::Get();
    const int interval = state.Configuration->RefreshInterval;
    const int second = Math::FloorToInt(Time::Real());
    // Lets through one frame in a second that is a multiple of the interval. With 300, the first
    // frame of second 600 stores 600 and goes on, and later frames of that second find it stored
    // and return. An interval of zero skips this test, which also keeps the remainder from
    // dividing by zero.
    if (interval != 0 && (second % interval != 0 || std::exchange(_lastAgedSecond, second) == second)) return;

    // With no interval there is nothing to add, and a stale count queued every frame would bury that of an answer.
    if (interval != 0) {
        // Added as double, because the int sum could overflow when the saved count is large.
        const double aged = static_cast<double>(state.GetSecondsSinceServerResponse()) + interval;
        state.Save(SecondsSinceServerResponseKey, Strings::ToText(Math::RoundToInt(aged)));
    }
    if (!IsTrusted()) Refresh();
}

void ValidatedTime::WhenAppPaused(bool isPaused) {
    if (!isPaused) Refresh();
}

void ValidatedTime::Refresh() {
    ClockState& state = ClockState::Get();
    // Until an answer is accepted the clock follows the device, including changes made while the
    // app was paused. After one, setting it from the device would throw the server's time away.
    if (!state.HasReceivedServerResponse) state.SetUtcTime(Clock::UtcNow());
    if (KeltoInternetReachability::Instance()->IsInternetReachable())
        state.Client.RequestInternetTime(&OnInternetTimeReceived, nullptr, ATTEMPT_TIMEOUT);
}

void ValidatedTime::OnInternetTimeReceived(DateTime time) {
    ClockState& state = ClockState::Get();
    Vevazez::LogFormat("ValidatedTime", "NTP Time Received: {0}", time.ToString());
    // The saved answer may only move forward. One that is equal or earlier, such as a repeated
    // reply, changes neither the clock nor the saved age.
    if (time <= state.GetUtcServerTime()) return;

    // Read before the reference moves, or the comparison below would have no earlier state to
    // compare with.
    const bool wasTrusted = IsTrusted();
    state.HasReceivedServerResponse = true;
    state.Save(SecondsSinceServerResponseKey, "0");
    state.Save(UtcServerTimeKey, time.ToString());
    state.SetUtcTime(time);
    // Raised after the clock has moved, so listeners that call GetUtcTime already get the new
    // time.
    ResponseReceived(Instance());

    // The two saves are only queued: until they are applied the trust is weighed against the saved answer before this.
    if (!TrustChanged.IsEmpty())
        if (const bool isTrusted = IsTrusted(); isTrusted != wasTrusted) TrustChanged(isTrusted);
}

void ValidatedTime::OnNetworkReachabilityChanged(bool isReachable) {
    if (isReachable) Refresh();
}

}
