#pragma once

#include "engine/resources/Resources.h"
#include "framework/foundation/Kelto.h"

#include <any>
#include <optional>

namespace Kelto::Addressables {

/// Where an addressable asset is found: a bundle file, or an asset by its name in the bundles it depends on.
struct ResourceLocation {
    std::string InternalId;
    std::vector<std::shared_ptr<ResourceLocation>> Dependencies;

    const std::string& ToString() const { return InternalId; }
};

/// A loaded bundle, as the providers of assets in bundles receive it among their dependencies.
class IAssetBundleResource {
public:
    virtual ~IAssetBundleResource() = default;

    virtual std::shared_ptr<AssetBundle> GetAssetBundle() = 0;
};

/// What is asked for: one asset, or all those of one type that an asset holds, as an array or as a list.
struct RequestedType {
    enum class eShape { SINGLE, ARRAY, LIST };

    WantedType Element;
    eShape Shape = eShape::SINGLE;
};

/// One request to a provider, which it completes before it returns.
class ProvideHandle {
public:
    using Assets = std::vector<std::shared_ptr<Asset>>;

    ProvideHandle(const ResourceLocation& location, RequestedType type, std::vector<std::any> dependencies = {})
        : m_Location(location), m_Type(type), m_Dependencies(std::move(dependencies)) {}

    const ResourceLocation& GetLocation() const { return m_Location; }
    const RequestedType& GetType() const { return m_Type; }
    const std::vector<std::any>& GetDependencies() const { return m_Dependencies; }

    void Complete(std::any result, bool status, std::optional<std::string> error) {
        m_Result = std::move(result);
        m_Status = status;
        m_Error = std::move(error);
    }
    bool IsDone() const { return m_Status.has_value(); }
    bool Succeeded() const { return m_Status.value_or(false); }
    const std::any& GetResult() const { return m_Result; }
    const std::optional<std::string>& GetError() const { return m_Error; }

private:
    const ResourceLocation& m_Location;
    RequestedType m_Type;
    std::vector<std::any> m_Dependencies;
    std::any m_Result;
    std::optional<bool> m_Status;
    std::optional<std::string> m_Error;
};

/// Loads a bundle file within the call.
class SyncBundleProvider {
public:
    class SyncAssetBundleResource : public IAssetBundleResource {
    public:
        std::shared_ptr<AssetBundle> GetAssetBundle() override { return _assetBundle; }
        /// Loads the file that the location names; false, after an error, when it is no bundle.
        bool Start(const ResourceLocation& location);
        /// Unloads the bundle with everything loaded from it.
        void Unload();

    private:
        std::shared_ptr<AssetBundle> _assetBundle;
    };

    /// Completes at once with a `SyncAssetBundleResource`, which failed when it holds no bundle.
    void Provide(ProvideHandle& provideHandle) const;
    void Release(const ResourceLocation* location, const std::shared_ptr<IAssetBundleResource>& asset) const;
};

/// Loads an asset out of the bundle among its dependencies, within the call.
class SyncBundledAssetProvider {
public:
    struct InternalOp {
        void Start(ProvideHandle& provideHandle) const;
        /// The bundle of the first dependency that is a bundle; the others are asked too.
        static std::shared_ptr<AssetBundle> LoadBundleFromDependecies(const std::vector<std::any>& results);
    };

    void Provide(ProvideHandle& provideHandle) const { InternalOp().Start(provideHandle); }
};

}
