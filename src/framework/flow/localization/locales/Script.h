#pragma once

#include "framework/flow/localization/locales/Codes.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Localization {

/// A writing system. The default one stands for no script.
struct Script {
    bool Equals(const Script& other) const { return Alpha4 == other.Alpha4; }
    bool operator==(const Script& other) const { return Equals(other); }
    size_t GetHashCode() const { return static_cast<size_t>(Alpha4); }
    /// Such as "Hans"; empty without a code.
    std::string GetTag() const;
    std::string ToString() const;

    ScriptCodes::ISO15924::Alpha4 Alpha4{};
    /// In English.
    std::string Name{};
};

}
