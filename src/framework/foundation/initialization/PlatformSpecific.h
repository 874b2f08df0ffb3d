/*
 * Stores a value for each store side by side, while the accessors read and write the Google Play
 * one alone.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// A value for each store. This game is built for Google Play.
template <class T>
struct PlatformSpecific {
    static void Describe(Fields<PlatformSpecific>& fields) {
        fields.Optional("amazon", &PlatformSpecific::Amazon);
        fields.Optional("apple", &PlatformSpecific::Apple);
        fields.Optional("googlePlay", &PlatformSpecific::GooglePlay);
        fields.Optional("standalone", &PlatformSpecific::Standalone);
    }

    PlatformSpecific() = default;
    // Explicit, so that a plain value never turns into a set of four unnoticed.
    explicit PlatformSpecific(const T& value) : Amazon(value), Apple(value), GooglePlay(value), Standalone(value) {}

    const T& GetValue() const { return GooglePlay; }
    // The other stores keep their values: built from 5 and then set to 7, GetValue gives 7 while
    // Amazon is still 5.
    void SetValue(T value) { GooglePlay = std::move(value); }

    T Amazon{};
    T Apple{};
    T GooglePlay{};
    T Standalone{};
};

using PlatformSpecificString = PlatformSpecific<std::string>;

}
