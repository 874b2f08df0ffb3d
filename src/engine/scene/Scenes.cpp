/*
 * Keeps the loaded scenes, one active scene and a separate scene for kept objects. Load and Unload
 * post their work to the main thread and return an operation that completes there. A load adds an
 * empty scene to the list, fills it from its file and unloads it again if that throws. Unloading
 * tells the listeners, takes the scene off the list, destroys its objects and hands the memory to
 * World::Bury. Start has to run first, because it creates the kept scene and the first active one.
 */
#include "engine/scene/Scenes.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/render/PictureHold.h"
#include "engine/render/ScenePictures.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Content.h"
#include "engine/resources/Documents.h"
#include "engine/resources/ObjectReader.h"
#include "engine/scene/World.h"

#include <ranges>

namespace Engine {

namespace {

struct SceneList {
    std::string StartUpName;
    std::vector<std::unique_ptr<Scene>> Loaded;
    std::unique_ptr<Scene> Kept;
    Ref<Scene> Active;

    static SceneList& Get() {
        // Allocated and not deleted, so no destructor runs on it at process exit, when other
        // statics may be gone already.
        static auto* list = new SceneList;
        return *list;
    }

    Scene& Add(std::string name) { return *Loaded.emplace_back(std::make_unique<Scene>(std::move(name))); }
};

}

Scene::Scene(std::string name) : m_Name(std::move(name)), m_Holder(new SceneObject("")) {
    m_Holder->m_Scene = this;
    // A holder has no parent to take this flag from, and it starts out false, so it is set
    // directly.
    m_Holder->m_IsActiveInHierarchy = true;
}

int Scene::GetIndex() const {
    const std::vector<std::string> names = Scenes::GetNames();
    const auto found = std::ranges::find(names, m_Name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void Scene::DestroyObjects() {
    // What the hooks create here in the meantime stays inactive, and goes too.
    m_Holder->DestroyNow();
    m_Holder->ExpireTree();
    Expire();
}

std::shared_ptr<SceneLoad> Scenes::Load(std::string name, eLoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    // Held until the scene is built, so that what is decoded meanwhile is there for it.
    std::vector<std::shared_ptr<Texture2D>> pictures = ScenePictures::DecodeAhead(name);
    MainThread::Post(Unowned([load, name = std::move(name), mode, pictures = std::move(pictures)] {
        load->Result = LoadNow(name, mode);
        // Started hooks run before the load reports done, so whoever waits for it finds the
        // components started. A failed load completes as well, with an empty Result.
        World::StartComponents();
        load->Complete();
    }));
    return load;
}

std::shared_ptr<SceneLoad> Scenes::Load(int index, eLoadMode mode) {
    const std::vector<std::string> names = GetNames();
    if (index < 0 || index >= std::ssize(names)) throw ArgumentOutOfRangeError("index");
    return Load(names[index], mode);
}

std::shared_ptr<AsyncOperation> Scenes::Unload(Ref<Scene> scene) {
    auto unload = std::make_shared<AsyncOperation>();
    MainThread::Post(Unowned([unload, scene] {
        UnloadNow(scene);
        unload->Complete();
    }));
    return unload;
}

Ref<Scene> Scenes::LoadNow(const std::string& name, eLoadMode mode) {
    ScenePictures::Loading(name);
    PictureHold::Watch();
    // The scene joins the list before it is filled, so hooks that run during the load can already
    // find it by name.
    const Ref<Scene> scene = SceneList::Get().Add(name);
    if (Guarded("Scenes", [&] { Fill(*scene, mode); })) return scene;
    UnloadNow(scene);
    return {};
}

void Scenes::Fill(Scene& scene, eLoadMode mode) {
    const ContentFile* file = FindFile(scene.GetName());
    if (!file) throw Error(fmt::format("There is no scene \"{}\"", scene.GetName()));
    // The file is looked up and its document fetched before anything is unloaded, so a missing
    // file leaves the other scenes as they were.
    ObjectReader reader(Documents::Get(*file), true);

    if (mode == eLoadMode::SINGLE) {
        // Active before the others go, so that unloading them need not look for a replacement. The
        // loop below walks a copy of the list, since UnloadNow erases from the real one.
        SetActive(scene);
        for (const Ref<Scene>& other : GetLoaded())
            if (other != &scene) UnloadNow(other);
        Time::MarkSceneLoad();
    }
    reader.ReadInto(scene.GetHolder());
    // Guarded on its own, so a listener that throws does not make the load count as failed.
    Guarded("Scenes.Loaded", [&] { Loaded(scene, mode); });
}

void Scenes::UnloadNow(Ref<Scene> scene) {
    SceneList& list = SceneList::Get();
    if (!scene || scene == GetKept()) return;
    Guarded("Scenes.Unloading", [&] { Unloading(scene); });

    const auto place = std::ranges::find(list.Loaded, scene.Get(), &std::unique_ptr<Scene>::get);
    std::unique_ptr<Scene> removed = std::move(*place);
    list.Loaded.erase(place);
    // There has to be an active scene for new root objects. With A and B loaded and A active,
    // unloading A makes B active; unloading B then adds an empty scene without a name. This comes
    // before the objects are destroyed, so what their hooks create has somewhere to go.
    if (list.Active == scene) list.Active = list.Loaded.empty() ? list.Add("") : *list.Loaded.front();
    removed->DestroyObjects();
    World::Bury(std::move(removed));
}

Ref<Scene> Scenes::GetActive() { return SceneList::Get().Active; }
Ref<Scene> Scenes::GetKept() { return SceneList::Get().Kept.get(); }

void Scenes::SetActive(Ref<Scene> scene) {
    RequireArgument(scene, "scene");
    SceneList::Get().Active = scene;
}

std::vector<Ref<Scene>> Scenes::GetLoaded() {
    std::vector<Ref<Scene>> scenes;
    for (const auto& scene : SceneList::Get().Loaded)
        scenes.emplace_back(scene.get());
    return scenes;
}

Ref<Scene> Scenes::FindLoaded(std::string_view name) {
    for (const auto& scene : SceneList::Get().Loaded)
        if (scene->GetName() == name) return scene.get();
    return {};
}

const ContentFile* Scenes::FindFile(std::string_view name) {
    for (const ContentFile* file : Content::List("scenes"))
        if (file->Path.stem().native() == name) return file;
    return nullptr;
}

std::vector<std::string> Scenes::GetNames() {
    std::vector<std::string> names;
    for (const ContentFile* file : Content::List("scenes"))
        names.push_back(file->Path.stem());
    std::ranges::sort(names, {}, [](const std::string& name) {
        // False sorts before true, so the start-up scene comes first and the rest follow by name:
        // with "Title" as start-up scene, "Attic", "Title", "Yard" become "Title", "Attic",
        // "Yard".
        return std::pair(name != SceneList::Get().StartUpName, std::string_view(name));
    });
    return names;
}

void Scenes::Start(std::string startUpScene, std::string firstScene) {
    SceneList& list = SceneList::Get();
    list.StartUpName = std::move(startUpScene);
    list.Kept = std::make_unique<Scene>("Kept");
    list.Active = list.Add(std::move(firstScene));
}

// Expects the scene from Start to be at the front of the list still. Unlike in LoadNow, an error
// from Fill, such as a missing file, reaches the caller.
void Scenes::FillFirst() {
    Scene& first = *SceneList::Get().Loaded.front();
    if (!first.GetName().empty()) Fill(first, eLoadMode::SINGLE);
}

void Scenes::Stop() {
    // Screens go before the services that their hooks still use. Until the end there is a scene for what those create.
    SceneList& list = SceneList::Get();
    const std::vector<Ref<Scene>> loaded = GetLoaded();
    // With the kept scene active, UnloadNow has no active scene to replace and adds no empty one,
    // and root objects that dying hooks create land among the kept ones.
    list.Active = GetKept();
    for (const Ref<Scene>& scene : std::views::reverse(loaded))
        UnloadNow(scene);
    // A copy, because hooks may change the real list. A root that an earlier one took down with it
    // reads as empty and is skipped; DestroyObjects then takes whatever the hooks added.
    const std::vector<Ref<SceneObject>> kept = list.Kept->GetRoots();
    for (const Ref<SceneObject>& root : std::views::reverse(kept))
        if (root) root->DestroyNow();
    list.Kept->DestroyObjects();
    World::Bury(std::move(list.Kept));
}

}
