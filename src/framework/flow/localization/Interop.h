#pragma once

#include "framework/flow/localization/locales/Locale.h"

namespace Kelto::Localization {

/// What the platform says about the device's language, and how it writes money.
class IInterop {
public:
    virtual ~IInterop() = default;

    virtual std::optional<Locale> GetCurrentLocale() const = 0;
    virtual std::optional<std::string> FormatCurrency(const Locale& locale, double value) const = 0;

    /// For the platform the app runs on; null where there is none.
    static std::unique_ptr<IInterop> Create();
};

/// Asks the device's localization class.
class AndroidInterop : public IInterop {
public:
    static constexpr const char* JavaClassName = "com.kelto.localization.Localization";

    std::optional<Locale> GetCurrentLocale() const override;
    std::optional<std::string> FormatCurrency(const Locale& locale, double value) const override;
};

/// Inside an authoring tool: always English, and amounts with two decimals.
class EditorInterop : public IInterop {
public:
    std::optional<Locale> GetCurrentLocale() const override;
    std::optional<std::string> FormatCurrency(const Locale& locale, double value) const override;
};

/// Apple devices: no device locale, and amounts as plain numbers.
class iOSInterop : public IInterop {
public:
    std::optional<Locale> GetCurrentLocale() const override { return std::nullopt; }
    std::optional<std::string> FormatCurrency(const Locale& locale, double value) const override;
};

}
