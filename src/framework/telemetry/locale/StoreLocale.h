#pragma once

#include "engine/platform/BridgeObject.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Analytics {

/// The user's app-store country and currency, as far as the platform tells them. "XX" and "XXX" stand for unknown.
class StoreLocale {
public:
    using CurrencyFormatter = std::function<std::string(double)>;

    /// Without a formatter, amounts are written in the current culture's currency form.
    StoreLocale(std::string countryCode, std::string currencyCode, CurrencyFormatter formatter = {});

    const std::string& GetCountryCode() const { return m_CountryCode; }
    const std::string& GetCurrencyCode() const { return m_CurrencyCode; }
    std::string FormatCurrencyString(double value) const { return m_Formatter(value); }

    static std::string FormatInCurrentCulture(double value);

private:
    std::string m_CountryCode;
    std::string m_CurrencyCode;
    CurrencyFormatter m_Formatter;
};

/// Asks the platform for the store's codes and formats amounts as store prices.
class ILocalizationInterop {
public:
    virtual ~ILocalizationInterop() = default;

    virtual void Initialize() = 0;
    virtual std::string GetCountryCode() = 0;
    virtual std::string GetCurrencyCode() = 0;
    virtual std::string FormatCurrencyString(double value) = 0;
};

class LocalizationInterop : public ILocalizationInterop {
public:
    std::string GetCurrencyCode() override { return "XXX"; }
};

/// Through the store plug-in's class, which is looked up once.
class AndroidLocalizationInterop : public LocalizationInterop {
public:
    static constexpr const char* ExtensionsClass = "com.kelto.purchasing.PurchasingExtensions";

    void Initialize() override;
    /// The amount's plain text without the plug-in.
    std::string FormatCurrencyString(double value) override;

protected:
    static inline Engine::BridgeHandle Extensions;
};

class GooglePlayLocalizationInterop : public AndroidLocalizationInterop {
public:
    /// "XX" without the plug-in.
    std::string GetCountryCode() override;
};

class iOSLocalizationInterop : public LocalizationInterop {
public:
    void Initialize() override {}
    std::string GetCountryCode() override { return ""; }
    std::string FormatCurrencyString(double) override { return ""; }
};

class EditorLocalizationInterop : public ILocalizationInterop {
public:
    void Initialize() override {}
    std::string GetCountryCode() override { return "CA"; }
    std::string GetCurrencyCode() override { return "CAD"; }
    std::string FormatCurrencyString(double value) override { return StoreLocale::FormatInCurrentCulture(value); }
};

/// The current store locale, known from start-up on.
class StoreLocalization {
public:
    static inline Event<const StoreLocale&> LocaleChanged;

    /// Installs the store's bridge and reads the country; the currency stays as it is.
    static void Initialize();
    static void Refresh() { UpdateLocale(GetCurrentCountryCode(), GetCurrentCurrencyCode()); }

    static const StoreLocale& GetLocale() { return s_Locale; }
    static void SetLocale(StoreLocale locale) { s_Locale = std::move(locale); }

    static std::string GetCurrentCountryCode();
    static std::string GetCurrentCurrencyCode();
    static bool IsLocaleDifferent(const std::string& countryCode, const std::string& currencyCode);
    static void UpdateLocale(const std::string& newCountryCode, const std::string& newCurrencyCode);
    static StoreLocale::CurrencyFormatter GetCurrencyStringFormatter();
    static std::string GetLocalizedText(const std::string& key, const std::string& defaultValue);

    /// Puts the unknown locale back and drops the bridge.
    static void Reset();
    /// For a platform other than the store's.
    static void SetInterop(std::shared_ptr<ILocalizationInterop> interop) { s_Interop = std::move(interop); }

private:
    static inline StoreLocale s_Locale{"XX", "XXX"};
    static inline std::shared_ptr<ILocalizationInterop> s_Interop;
    static inline StoreLocale::CurrencyFormatter s_Formatter;
};

}
