#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Enums.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

struct ContentFile;

/// One loaded scene. Two loads of one file are two scenes.
class Scene final : public Tracked {
public:
    explicit Scene(std::string name);

    const std::string& GetName() const { return m_Name; }
    /// 0 for the start-up scene; the others follow by name. -1 for a scene that has no file.
    int GetIndex() const;
    std::vector<Ref<SceneObject>> GetRoots() const { return m_Holder->GetChildren(); }

private:
    friend class ObjectCopier;
    friend class SceneObject;
    friend class Scenes;
    friend class World;

    SceneObject& GetHolder() const { return *m_Holder; }
    void DestroyObjects();

    std::string m_Name;
    std::unique_ptr<SceneObject> m_Holder;
};

enum class eLoadMode {
    SINGLE, ///< Unloads the other scenes, and becomes the active one.
    ADDITIVE,
};
ENUM_NAMES(eLoadMode, SINGLE, ADDITIVE)

struct SceneLoad : AsyncOperation {
    /// Empty until done, and when the load failed (which is logged).
    Ref<Scene> Result;
};

/// The loaded scenes. A scene is named after its file, wherever that lies under "scenes/".
class Scenes {
public:
    static inline Event<Ref<Scene>, eLoadMode> Loaded;
    static inline Event<Ref<Scene>> Unloading;

    /// Loads at the start of the next frame. The created, enabled and started hooks have run when it reports done.
    static std::shared_ptr<SceneLoad> Load(std::string name, eLoadMode mode = eLoadMode::ADDITIVE);
    static std::shared_ptr<SceneLoad> Load(int index, eLoadMode mode = eLoadMode::ADDITIVE);
    /// Destroys the scene's objects at the start of the next frame.
    static std::shared_ptr<AsyncOperation> Unload(Ref<Scene> scene);

    /// The scene that new root objects go to. There always is one.
    static Ref<Scene> GetActive();
    static void SetActive(Ref<Scene> scene);
    /// Holds the objects that are kept across scenes. It is not among the loaded scenes.
    static Ref<Scene> GetKept();
    /// In the order of loading.
    static std::vector<Ref<Scene>> GetLoaded();
    static Ref<Scene> FindLoaded(std::string_view name);

    static bool Exists(std::string_view name) { return FindFile(name) != nullptr; }
    /// The names of all scene files, by index.
    static std::vector<std::string> GetNames();

private:
    friend class Application;

    static const ContentFile* FindFile(std::string_view name);
    /// Makes the first scene active, though still empty. An empty name leaves it so.
    static void Start(std::string startUpScene, std::string firstScene);
    static void FillFirst();
    static void Stop();
    static Ref<Scene> LoadNow(const std::string& name, eLoadMode mode);
    static void Fill(Scene& scene, eLoadMode mode);
    static void UnloadNow(Ref<Scene> scene);
};

}
