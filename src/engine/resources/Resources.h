#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/StartHooks.h"
#include "engine/reflection/LoadContext.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Content.h"
#include "engine/scene/Component.h"

/// Names the function that makes an asset type from files with these extensions. Goes in the type's source file.
#define REGISTER_LOADER(Type, function, ...)                                                                           \
    static const bool ENGINE_UNIQUE_NAME(s_Loader, __COUNTER__) =                                                      \
        ::Engine::Resources::RegisterLoader(typeid(Type), function, {__VA_ARGS__})

/// Names a function that is asked first for assets of this type, by key. What it finds is not kept here.
#define REGISTER_FINDER(Type, function)                                                                                \
    static const bool ENGINE_UNIQUE_NAME(s_Finder, __COUNTER__) =                                                      \
        ::Engine::Resources::RegisterFinder(typeid(Type), function)

namespace Engine {

/// What loading gives: an asset is shared; a template, or a component of its root, is referred to.
template <class T>
using Resource = std::conditional_t<std::is_base_of_v<Asset, T>, std::shared_ptr<T>, Ref<T>>;

template <class T>
struct ResourceRequest : AsyncOperation {
    /// Empty until done, and when there is no such resource.
    Resource<T> Result;
};

/// Assets and templates by key: the path under "resources/" without its extension. An addressable asset's address is
/// its key too. A missing resource gives none, silently; a faulty one throws `LoadError`.
class Resources {
public:
    using Loader = std::shared_ptr<Asset> (*)(const ContentFile& file);
    using Finder = std::shared_ptr<Asset> (*)(std::string_view key);

    /// Every load of one key gives the same object. A template is inert: it runs no hooks and is there to be copied.
    template <class T>
    static Resource<T> Load(std::string_view key) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            return std::static_pointer_cast<T>(LoadAsset(key, WantedType::Of<T>()));
        } else if constexpr (std::is_same_v<T, SceneObject>) {
            return LoadTemplate(key);
        } else {
            const Ref<SceneObject> root = LoadTemplate(key);
            return root ? root->GetComponent<T>() : nullptr;
        }
    }

    /// Completes at the start of the next frame.
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string key) {
        const auto request = std::make_shared<ResourceRequest<T>>();
        CompleteNextFrame(request, Unowned([request, key] { request->Result = Load<T>(key); }));
        return request;
    }

    /// The resource of this key and all those in the folder of this key, in the order of their keys.
    template <class T>
    static std::vector<Resource<T>> LoadAll(std::string_view path) {
        std::vector<Resource<T>> found;
        for (const std::string& key : ListKeys(path))
            if (Resource<T> resource = Load<T>(key)) found.push_back(std::move(resource));
        return found;
    }

    /// Whether there is a resource of any type with this key.
    static bool Exists(std::string_view key);
    static std::vector<std::string> ListKeys(std::string_view path);

    /// Forgets the assets that nothing else holds.
    static void UnloadUnused();
    /// Destroys the loaded templates that nothing holds, and two frames on forgets the assets that they alone held.
    /// A template is held by a described field of a live object, of an asset held outside this cache, or of another
    /// template that is held. Code that keeps a template beyond the current call keeps it in such a field; code that
    /// loads it again after this gets a fresh one.
    static void UnloadUnusedTemplates();
    /// Forgets the assets and templates whose keys start so, whoever holds them.
    static void Forget(std::string_view keyPrefix);

    static std::shared_ptr<Asset> LoadAsset(std::string_view key, const WantedType& wanted);
    /// Makes the asset that an element describes; "name" and "template" may be among its attributes.
    static std::shared_ptr<Asset> ReadAsset(const XmlNode& element, std::string_view key = {});
    static bool RegisterLoader(std::type_index type, Loader loader, std::vector<std::string> extensions);
    static bool RegisterFinder(std::type_index type, Finder finder);

private:
    friend class Application;

    static Ref<SceneObject> LoadTemplate(std::string_view key);
    static std::shared_ptr<Asset> LoadWithLoader(std::string_view key, std::type_index type);
    static void CompleteNextFrame(std::shared_ptr<AsyncOperation> request, Callback<> load);
    static void Name(Asset& asset, std::string_view key);
    static void Clear();
};

/// The resources of one folder, by the names that they have in it. A bundle file holds such a folder: loading it puts
/// the resources in reach under a folder of their own until the bundle is unloaded.
class AssetBundle {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    /// None when the folder holds nothing.
    static std::optional<AssetBundle> Open(std::string_view folder);
    /// None, after a warning, when the file is missing or is no bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    /// A bundle file of these resources: each a name in the manner of a resources folder, with its extension, and
    /// its bytes.
    static void WriteFile(const std::string& path, const Entries& entries);
    /// Those loaded from files and not yet unloaded, oldest first.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

    /// The file's name, with its extension; empty for a folder.
    const std::string& GetName() const { return m_Name; }
    bool IsLoaded() const { return !m_Prefix.empty(); }

    bool Contains(std::string_view name) const { return IsLoaded() && Resources::Exists(m_Prefix + std::string(name)); }
    template <class T>
    Resource<T> Load(std::string_view name) const {
        return IsLoaded() ? Resources::Load<T>(m_Prefix + std::string(name)) : Resource<T>();
    }
    std::shared_ptr<Asset> LoadAsset(std::string_view name, const WantedType& wanted) const {
        return IsLoaded() ? Resources::LoadAsset(m_Prefix + std::string(name), wanted) : nullptr;
    }
    /// The asset of this name and those in the folder of this name, of the type wanted.
    std::vector<std::shared_ptr<Asset>> LoadAssetWithSubAssets(std::string_view name, const WantedType& wanted) const;

    /// Takes a loaded file's resources out of reach; with `unloadAllLoadedObjects` the ones loaded from it are
    /// forgotten too, so that they count as missing.
    void Unload(bool unloadAllLoadedObjects);

private:
    std::string m_Prefix;
    std::string m_Name;
    std::filesystem::path m_Root;
};

}
