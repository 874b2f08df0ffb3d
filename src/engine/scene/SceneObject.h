#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Described;
class Scene;
class TypeInfo;

enum class eSearch { ACTIVE_ONLY, INCLUDE_INACTIVE };

/// Which pose stays the same when an object gets another parent.
enum class eKeep { WORLD_POSE, LOCAL_POSE };

/// A named node of a scene: a pose, components and children. Searches go in hierarchy order, parents first.
///
/// Include "engine/scene/Component.h" to use the functions that take a component type.
class SceneObject final : public Tracked {
public:
    /// A new, active object under the parent, or at the top of the active scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});

    /// The first active object of this name, in any scene. "A/B" is a B whose parent is an A.
    static Ref<SceneObject> Find(std::string_view path);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);
    static Ref<SceneObject> FindWithTag(std::string_view tag);

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    /// "Kitchen/Bowl/Batter".
    std::string GetPath() const;
    std::string GetLogName() const override { return GetPath(); }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    int GetLayer() const { return m_Layer; }
    /// Of this object alone. A number that is no layer is ignored.
    void SetLayer(int layer);
    void SetLayerOfTree(int layer);

    // Life

    bool IsActiveSelf() const { return m_IsActiveSelf; }
    /// Whether it and all of its parents are active. A template never is.
    bool IsActiveInHierarchy() const { return m_IsActiveInHierarchy; }
    /// The hooks of the components run inside the call.
    void SetActive(bool isActive);

    /// Destroys the object and its children at the end of the frame.
    void Destroy();
    void DestroyNow();

    /// Empty for a template.
    Ref<Scene> GetScene() const;
    bool IsTemplate() const;
    /// Takes the object's root out of its scene, so that no unloading destroys it.
    void KeepAcrossScenes();

    // Hierarchy

    Ref<SceneObject> GetParent() const;
    Ref<SceneObject> GetRoot();
    /// With no parent the object goes to the top of the active scene, or stays among the kept objects if it is one.
    void SetParent(Ref<SceneObject> parent, eKeep keep = eKeep::WORLD_POSE);
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    /// Throws `ArgumentOutOfRangeError`.
    Ref<SceneObject> GetChild(int index) const;
    std::vector<Ref<SceneObject>> GetChildren() const;
    /// This object and everything under it.
    std::vector<Ref<SceneObject>> GetTree(eSearch search = eSearch::ACTIVE_ONLY);
    /// By a path such as "Lid", "Lid/Knob" or "../Shadow", whether active or not.
    Ref<SceneObject> FindChild(std::string_view path);
    /// The first object of this name at any depth, whether active or not.
    Ref<SceneObject> FindDescendant(std::string_view name);
    /// True for the object itself too.
    bool IsInside(const SceneObject& ancestor) const;
    /// Changes whenever a component or a child comes, goes or moves, or an object is switched on or off, anywhere from
    /// this object down, so that what a search below it found can be kept until then.
    std::uint64_t GetTreeVersion() const { return m_TreeVersion; }
    int GetSiblingIndex() const;
    /// An index past the end makes it the last.
    void SetSiblingIndex(int index);

    // Pose. Angles are in degrees and read back in [0, 360); `Angle` is the one about z.

    Vector3 GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 GetLocalEulerAngles() const { return Math::ToEuler(m_LocalRotation); }
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Math::FromEuler(angles)); }
    float GetLocalAngle() const { return GetLocalEulerAngles().z; }
    void SetLocalAngle(float angle) { SetLocalEulerAngles({0, 0, angle}); }
    Vector3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 GetEulerAngles() const { return Math::ToEuler(GetRotation()); }
    void SetEulerAngles(Vector3 angles) { SetRotation(Math::FromEuler(angles)); }
    float GetAngle() const { return GetEulerAngles().z; }
    void SetAngle(float angle) { SetEulerAngles({0, 0, angle}); }
    /// Only approximate under a parent that is both turned and stretched.
    Vector3 GetWorldScale() const;
    void SetWorldScale(Vector3 scale);

    /// Moves in world space.
    void Move(Vector3 offset) { SetPosition(GetPosition() + offset); }
    /// Turns about its own axes.
    void Rotate(Vector3 angles) { SetLocalRotation(m_LocalRotation * Math::FromEuler(angles)); }
    void RotateAround(Vector3 point, Vector3 axis, float angle);

    const Matrix4& GetWorldMatrix() const;
    /// Changes whenever the world matrix does, for those who cache what they derive from it.
    unsigned GetPoseVersion() const;
    Vector3 TransformPoint(Vector3 local) const { return Math::TransformPoint(GetWorldMatrix(), local); }
    /// An axis that is scaled to nothing gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return glm::conjugate(GetRotation()) * world; }

    // Components. `T` can be a class or an interface.

    /// On an active object, its created and enabled hooks run inside the call.
    template <class T>
    Ref<T> AddComponent();
    Ref<Component> AddComponent(const TypeInfo& type);

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetOrAddComponent();
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    /// These start with the object itself, even if it is inactive, and skip the children that are switched off.
    template <class T>
    Ref<T> GetComponentInChildren(eSearch search = eSearch::ACTIVE_ONLY) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(eSearch search = eSearch::ACTIVE_ONLY) const;
    /// Starts with the object itself.
    template <class T>
    Ref<T> GetComponentInParent() const;

    /// Calls the bound method of this name on every component that has one. Returns whether any had.
    bool CallMethod(std::string_view name, std::string_view argument = {});

private:
    friend class Component;
    friend class ObjectCopier;
    friend class ObjectReader;
    friend class Scene;
    friend class World;

    explicit SceneObject(std::string name);

    // These two run no hooks.
    SceneObject& Adopt(std::unique_ptr<SceneObject> child);
    Component& Attach(std::unique_ptr<Described> component);
    std::unique_ptr<SceneObject> Detach();

    Component& AddNew(std::unique_ptr<Described> component);
    void MoveUnder(SceneObject& parent, eKeep keep);
    void RefreshActive();
    void UpdateActiveFlags(std::vector<Ref<Component>>& affected);
    void CollectComponents(std::vector<Component*>& found, eSearch search) const;
    void CollectTree(std::vector<Ref<SceneObject>>& found, eSearch search);
    void TellComponents(void (Component::*hook)());
    void ExpireTree();
    const SceneObject& GetTop() const;
    void InvalidatePose();
    /// Gives this object and all above it a new tree version.
    void MarkTreeChanged();
    Vector3 GetMirroring() const;

    std::string m_Name;
    std::string m_Tag;
    int m_Layer = 0;
    bool m_IsActiveSelf = true;
    bool m_IsActiveInHierarchy = false;
    bool m_IsDying = false;
    std::uint64_t m_TreeVersion = 0;

    /// Every scene has one unseen object that holds its roots. Only that one has a scene, and no parent.
    Scene* m_Scene = nullptr;
    SceneObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;

    Vector3 m_LocalPosition{0};
    Quaternion m_LocalRotation{1, 0, 0, 0};
    Vector3 m_LocalScale{1};
    mutable Matrix4 m_WorldMatrix{1};
    mutable unsigned m_PoseVersion = 0;
    mutable bool m_IsPoseStale = true;
};

}
