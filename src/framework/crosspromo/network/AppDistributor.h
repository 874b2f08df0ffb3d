#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::KeltoNetwork {

/// The campaign values that go with a store visit: "utm_campaign", "utm_medium", "utm_source".
using StoreParameters = OrderedMap<std::string, std::string>;

/// Opens another app's page in the device's store.
class IAppDistributor {
public:
    virtual ~IAppDistributor() = default;

    /// An argument error for a missing identifier or missing parameters.
    virtual void OpenProductPage(const std::optional<std::string>& appIdentifier, StoreParameters* parameters) = 0;
    virtual void OpenPreloadedProductPage(const std::optional<std::string>& appIdentifier,
                                          StoreParameters* parameters) = 0;
    virtual void PreloadProductPage(const std::optional<std::string>& appIdentifier, StoreParameters* parameters) = 0;
    virtual bool IsStoreViewActive() const = 0;

    virtual void AddStoreViewOpened(const Callback<void(bool)>& handler) = 0;
    virtual void RemoveStoreViewOpened(const Callback<void(bool)>& handler) = 0;
};

class AppDistributor : public IAppDistributor {
public:
    void AddStoreViewOpened(const Callback<void(bool)>& handler) override { s_storeViewOpened.Add(handler); }
    void RemoveStoreViewOpened(const Callback<void(bool)>& handler) override { s_storeViewOpened.Remove(handler); }
    bool IsStoreViewActive() const override { return false; }
    void OpenPreloadedProductPage(const std::optional<std::string>& appIdentifier,
                                  StoreParameters* parameters) override {
        OpenProductPage(appIdentifier, parameters);
    }
    void PreloadProductPage(const std::optional<std::string>&, StoreParameters*) override {}

    /// Letters, digits, "_" and "." stay; every other byte becomes "%XX", so that a value cannot change the query.
    static std::string EscapeQueryValue(std::string_view value);

protected:
    static void OpenUrl(const std::string& url);
    static void InvokeStoreViewOpened(bool isOpening) { s_storeViewOpened(isOpening); }

private:
    static inline Event<bool> s_storeViewOpened;
};

class GooglePlay : public AppDistributor {
public:
    /// The parameters must hold the three campaign values.
    void OpenProductPage(const std::optional<std::string>& appIdentifier, StoreParameters* parameters) override;
    static std::string BuildProductPageUrl(const std::string& appIdentifier, const StoreParameters& parameters);
};

class AmazonAppStore : public AppDistributor {
public:
    void OpenProductPage(const std::optional<std::string>& appIdentifier, StoreParameters* parameters) override;
};

class AppleAppStore : public AppDistributor {
public:
    void OpenProductPage(const std::optional<std::string>& appIdentifier, StoreParameters* parameters) override;
    /// Adds the store's own two parameters.
    void PreloadProductPage(const std::optional<std::string>& appIdentifier, StoreParameters* parameters) override;
};

}
