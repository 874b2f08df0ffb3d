/*
 * Finds, makes and caches assets and templates by key, and lets go of them again. An asset is
 * sought through the finder of its type, then through its file loader, then as a described XML
 * document; a template is built by ObjectReader and kept on the world's template shelf. The cache
 * shares ownership of assets but only refers to templates, so the two are released in different
 * ways: assets by their use count, templates by a walk through the fields that could refer to
 * them.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/resources/Documents.h"
#include "engine/resources/HeapReturn.h"
#include "engine/resources/ObjectReader.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <unordered_map>

namespace Engine {

namespace {

constexpr std::string_view RESOURCE_FOLDER = "resources/";

struct FileLoader {
    Resources::Loader Load;
    // Tried in this order; the first file that gives an asset wins.
    std::vector<std::string> Extensions;
};

struct ResourceStore {
    std::map<std::type_index, FileLoader> Loaders;
    std::map<std::type_index, Resources::Finder> Finders;
    /// By key and by the loader's type; described assets go under `Asset`.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> Assets;
    // An entry can outlive its object, so each use checks that the reference still leads
    // somewhere.
    std::map<std::string, Ref<SceneObject>, std::less<>> Templates;

    // Made on first use, because loaders and finders register from static initialisers, whose
    // order across source files is not fixed. It is never deleted, so nothing in it is torn down
    // at exit.
    static ResourceStore& Get() {
        static auto* store = new ResourceStore;
        return *store;
    }
};

// Turns "resources/ui/icon.png" into "ui/icon". The name must begin with the resource folder; only
// the last extension goes, so "a.b.png" gives "a.b".
std::string KeyOf(const ContentFile& file) {
    const std::string name = file.Name.substr(RESOURCE_FOLDER.size());
    return name.substr(0, name.size() - file.Path.extension().native().size());
}

/// Which of the cached templates are held, through the described fields of what it is shown and of what those hold.
class TemplateHolds final : public ReferenceVisitor {
public:
    explicit TemplateHolds(const std::map<std::string, Ref<SceneObject>, std::less<>>& templates) {
        for (const auto& [key, root] : templates)
            if (root) List(*root, *root);
    }

    // A reference to any part holds the whole template. Each root is queued only when first
    // reached, so templates that refer to each other do not keep the walk going for ever.
    void Meet(Handle target) override {
        const auto part = m_Parts.find(target.GetId());
        if (part != m_Parts.end() && m_Held.insert(part->second).second) m_Due.push_back(part->second);
    }
    void Meet(const Described& held) override {
        if (m_Seen.insert(&held).second) Walk(held);
    }

    /// A class without a registered type has no described fields to hold anything by.
    void Walk(const Described& holder) {
        if (const TypeInfo* type = TypeInfo::Find(typeid(holder))) type->GetFields().Visit(&holder, *this);
    }
    /// Walks the templates found held so far, and those that they hold in turn.
    void WalkHeld() {
        // Walking one template can queue more: if A is held and A refers to B, B joins the queue
        // here and is walked in turn.
        while (!m_Due.empty()) {
            const SceneObject* root = m_Due.back();
            m_Due.pop_back();
            for (const Ref<Component>& component : root->GetComponentsInChildren<Component>(eSearch::INCLUDE_INACTIVE))
                Walk(*component);
        }
    }
    bool IsHeld(const SceneObject& root) const { return m_Held.contains(&root); }

private:
    /// The template of each object and component in it.
    std::unordered_map<std::uint64_t, const SceneObject*> m_Parts;
    std::set<const SceneObject*> m_Held;
    std::vector<const SceneObject*> m_Due;
    // What was met by reference and walked already, so that shared or circular holdings are walked
    // once.
    std::set<const Described*> m_Seen;

    // Lists objects and components alike, since a field may refer to either.
    void List(const SceneObject& object, const SceneObject& root) {
        m_Parts[object.GetHandle().GetId()] = &root;
        for (const Ref<Component>& component : object.GetComponents<Component>())
            m_Parts[component->GetHandle().GetId()] = &root;
        for (const Ref<SceneObject>& child : object.GetChildren())
            List(*child, root);
    }
};

const TypeInfo* FindAssetType(const XmlNode& element) {
    const TypeInfo* type = Documents::FindType(element);
    return type && type->IsKindOf(typeid(Asset)) ? type : nullptr;
}

}

bool Resources::RegisterLoader(std::type_index type, Loader loader, std::vector<std::string> extensions) {
    // The first registration for a type stays; a second changes nothing and returns false.
    return ResourceStore::Get().Loaders.try_emplace(type, FileLoader{loader, std::move(extensions)}).second;
}

bool Resources::RegisterFinder(std::type_index type, Finder finder) {
    return ResourceStore::Get().Finders.try_emplace(type, finder).second;
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view key, const WantedType& wanted) {
    const auto& finders = ResourceStore::Get().Finders;
    if (const auto finder = finders.find(wanted.Id); finder != finders.end())
        if (std::shared_ptr<Asset> asset = finder->second(key)) return asset;
    if (std::shared_ptr<Asset> asset = LoadWithLoader(key, wanted.Id)) return asset;

    auto& assets = ResourceStore::Get().Assets;
    std::shared_ptr<Asset> asset;
    // Described assets are cached under Asset whatever type was asked for, so that one key gives
    // one object to all who ask.
    if (const auto cached = assets.find({std::string(key), typeid(Asset)}); cached != assets.end()) {
        asset = cached->second;
    } else if (const XmlNode* document = Documents::FindResource(key); document && FindAssetType(*document)) {
        asset = ReadAsset(*document, key);
    }
    // An asset of another type than the one wanted counts as missing, not as an error.
    return asset && wanted.Accepts(*asset) ? asset : nullptr;
}

std::shared_ptr<Asset> Resources::LoadWithLoader(std::string_view key, std::type_index type) {
    ResourceStore& store = ResourceStore::Get();
    // Looked up by the exact type, not by its bases.
    const auto loader = store.Loaders.find(type);
    if (loader == store.Loaders.end()) return nullptr;
    if (const auto cached = store.Assets.find({std::string(key), type}); cached != store.Assets.end())
        return cached->second;

    for (const std::string& extension : loader->second.Extensions) {
        const ContentFile* file = Content::Find(fmt::format("{}{}{}", RESOURCE_FOLDER, key, extension));
        const std::shared_ptr<Asset> asset = file ? loader->second.Load(*file) : nullptr;
        // A loader that gives nothing passes the turn to the next extension. A miss is not
        // remembered, so a later load looks for the files again.
        if (!asset) continue;
        Name(*asset, key);
        return store.Assets[{std::string(key), type}] = asset;
    }
    return nullptr;
}

std::shared_ptr<Asset> Resources::ReadAsset(const XmlNode& element, std::string_view key) {
    XmlNode fields = Documents::ExpandAsset(element);
    const TypeInfo* type = FindAssetType(fields);
    // The type is sought on the expanded element, but the error is raised on the one written in
    // the document.
    if (!type) element.Fail(fmt::format("There is no asset type {}", element.Name));

    std::shared_ptr<Asset> asset;
    Documents::Blame(element, [&] { asset = Asset::Share(type->Create()); });
    Name(*asset, key.empty() ? type->GetName() : key);
    // Without a key, Name was given the type's name and stored that as the key too; this sets the
    // key back to empty.
    asset->m_ResourceKey = key;
    // A type with a "name" field of its own keeps the attribute for that field; otherwise it is
    // taken out and names the asset.
    if (!type->GetFields().FindField("name"))
        if (const auto name = Documents::TakeAttribute(fields, "name")) asset->m_Name = name->Text;

    // Listed before it is read, so that assets may refer to each other.
    auto& assets = ResourceStore::Get().Assets;
    const std::pair<std::string, std::type_index> entry(key, typeid(Asset));
    // An asset without a key, such as one described inside another element, is not cached and
    // lives as long as its holders.
    if (!key.empty()) assets[entry] = asset;
    try {
        LoadContext context;
        Documents::Blame(element, [&] {
            asset->Read(fields, context);
            asset->WhenLoaded();
        });
    } catch (const Error&) {
        // A half-read asset must not be found by the next load. Without a key nothing was listed,
        // and this erases nothing.
        assets.erase(entry);
        throw;
    }
    asset->Enable();
    return asset;
}

Ref<SceneObject> Resources::LoadTemplate(std::string_view key) {
    auto& templates = ResourceStore::Get().Templates;
    // A template destroyed since it was cached leaves an empty reference, and is built anew.
    if (const auto cached = templates.find(key); cached != templates.end() && cached->second) return cached->second;

    const XmlNode* document = Documents::FindResource(key);
    if (!document || document->Name != "Object") return nullptr;

    ObjectReader reader(*document);
    // There is exactly one root: the document is an Object, and a reader that does not keep going
    // throws instead of leaving it out.
    SceneObject& root = *reader.GetRoots().front();
    // Goes by the document's own attribute, so a name that comes only from its "template" gives
    // way to the key's last part. "ui/button" gives "button"; without a slash, rfind gives npos,
    // adding 1 wraps to 0, and the whole key is used.
    if (!document->FindAttribute("name")) root.SetName(std::string(key.substr(key.rfind('/') + 1)));
    // Listed before the fields are read, so that a load of the same key during the reading finds
    // this root instead of building another. If the reading throws, the root goes with the reader
    // and the entry is left empty.
    templates[std::string(key)] = root;
    reader.ReadInto(World::GetTemplateShelf());
    return root;
}

void Resources::Name(Asset& asset, std::string_view key) {
    asset.m_ResourceKey = key;
    asset.m_Name = key.substr(key.rfind('/') + 1);
}

void Resources::CompleteNextFrame(std::shared_ptr<AsyncOperation> request, Callback<> load) {
    MainThread::Post(Unowned([request = std::move(request), load = std::move(load)] {
        // The load fills in the result before the request completes, so whoever waits for it finds
        // the result there.
        Guarded("Resources", load);
        request->Complete();
    }));
}

// Only looks for a file with an extension of some registered loader and reads nothing, so a faulty
// resource exists too.
bool Resources::Exists(std::string_view key) {
    const auto has = [key](std::string_view extension) {
        return Content::Find(fmt::format("{}{}{}", RESOURCE_FOLDER, key, extension)) != nullptr;
    };
    return std::ranges::any_of(ResourceStore::Get().Loaders,
                               [&](const auto& loader) { return std::ranges::any_of(loader.second.Extensions, has); });
}

std::vector<std::string> Resources::ListKeys(std::string_view path) {
    if (path.ends_with('/')) path.remove_suffix(1);
    // The set sorts the keys and merges files that differ only in extension: "ui/icon.png" and
    // "ui/icon.xml" give "ui/icon" once.
    std::set<std::string> keys;
    if (Exists(path)) keys.emplace(path);
    for (const ContentFile* file : Content::List(fmt::format("{}{}", RESOURCE_FOLDER, path)))
        keys.insert(KeyOf(*file));
    return {keys.begin(), keys.end()};
}

void Resources::UnloadUnused() {
    // Letting go of one asset can free others, and runs hooks that may load: so one sweep at a time, outside the table.
    for (bool again = true; again;) {
        // A count of one means that only the cache holds the asset. If a cached material alone
        // holds a cached texture, the first sweep takes the material, whose end brings the
        // texture's count down to one; the second takes the texture, and the third finds nothing
        // and ends the loop.
        std::vector<std::shared_ptr<Asset>> unused;
        auto& assets = ResourceStore::Get().Assets;
        for (auto& [key, asset] : assets)
            if (asset.use_count() == 1) unused.push_back(std::move(asset));
        // The emptied entries leave the table before the assets are freed at the end of the round,
        // so a hook that loads never meets an empty entry.
        again = std::erase_if(assets, [](const auto& entry) { return !entry.second; }) > 0;
    }
    HeapReturn::GiveBackSoon();
}

void Resources::UnloadUnusedTemplates() {
    ResourceStore& store = ResourceStore::Get();
    TemplateHolds holds(store.Templates);
    for (const Component* component : World::GetComponents(eSearch::INCLUDE_INACTIVE))
        holds.Walk(*component);
    // Bound by reference, as a copy would raise the count. A count above one means that something
    // besides the cache holds the asset, so what its fields refer to must stay.
    for (const auto& [key, asset] : store.Assets)
        if (asset && asset.use_count() > 1) holds.Meet(*asset);
    holds.WalkHeld();

    // Destroyed only after the table has been swept, so that nothing set off by it can change the
    // table during the sweep. Entries whose object is already gone are removed as well.
    std::vector<Ref<SceneObject>> unheld;
    std::erase_if(store.Templates, [&](const auto& entry) {
        if (entry.second && holds.IsHeld(*entry.second)) return false;
        unheld.push_back(entry.second);
        return true;
    });
    for (const Ref<SceneObject>& root : unheld)
        if (root) root->DestroyNow();
    // Their components, and with them their hold on assets, are freed at the end of a frame: the one under way, or
    // the next when this is called between frames.
    if (!unheld.empty()) MainThread::Post(Unowned([] { MainThread::Post(Unowned([] { UnloadUnused(); })); }));
}

void Resources::Forget(std::string_view keyPrefix) {
    ResourceStore& store = ResourceStore::Get();
    // Keeps the assets alive until both tables are swept, since freeing them may run hooks that
    // load.
    std::vector<std::shared_ptr<Asset>> forgotten;
    std::erase_if(store.Assets, [&](auto& entry) {
        if (!entry.first.first.starts_with(keyPrefix)) return false;
        forgotten.push_back(std::move(entry.second));
        return true;
    });
    // Drops only the references; the template objects themselves are not destroyed here.
    std::erase_if(store.Templates, [&](const auto& entry) { return entry.first.starts_with(keyPrefix); });
}

void Resources::Clear() {
    // The table is already empty when the old assets are freed, so code that runs as they go sees
    // a valid table.
    std::exchange(ResourceStore::Get().Assets, {});
    ResourceStore::Get().Templates.clear();
    Documents::Clear();
}

std::optional<AssetBundle> AssetBundle::Open(std::string_view folder) {
    AssetBundle bundle;
    // The slash ends the prefix at the folder's name: "cakes/" does not match keys in "cakes2/". A
    // prefix that is not empty is also what marks a bundle as loaded.
    bundle.m_Prefix = fmt::format("{}/", folder);
    if (Content::List(fmt::format("{}{}", RESOURCE_FOLDER, folder)).empty()) return std::nullopt;
    return bundle;
}

}
