/*
 * Keeps the tree of scene objects, in which a parent owns its children and a scene's hidden holder
 * sits above its root objects. Adopt and Detach only change links; the public operations around
 * them then call RefreshActive and tell the components concerned. RefreshActive first settles the
 * active flags down the tree and then runs hooks. Since hooks may change the tree, the loops that
 * call them walk a collected list of references and test each one before use.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

SceneObject::SceneObject(std::string name) : m_Name(std::move(name)) {}
SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    SceneObject& holder = parent ? *parent : Scenes::GetActive()->GetHolder();
    SceneObject& object = holder.Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    object.RefreshActive();
    holder.TellComponents(&Component::WhenChildrenChanged);
    return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const size_t slash = path.find('/');
    for (const Ref<SceneObject>& object : World::GetActiveObjects()) {
        if (object->m_Name != path.substr(0, slash)) continue;
        // For "Menu/Panel" the name compared is "Menu" and the rest is "/Panel", whose empty first
        // step FindChild skips. If that fails, the search goes on with the next object of the same
        // name.
        const Ref<SceneObject> found = slash == std::string_view::npos ? object : object->FindChild(path.substr(slash));
        if (found && found->m_IsActiveInHierarchy) return found;
    }
    return {};
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<Ref<SceneObject>> objects = World::GetActiveObjects();
    std::erase_if(objects, [tag](const Ref<SceneObject>& object) { return object->m_Tag != tag; });
    return objects;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    const std::vector<Ref<SceneObject>> objects = FindAllWithTag(tag);
    return objects.empty() ? nullptr : objects.front();
}

std::string SceneObject::GetPath() const {
    const Ref<SceneObject> parent = GetParent();
    return parent ? parent->GetPath() + "/" + m_Name : m_Name;
}

void SceneObject::SetLayer(int layer) {
    if (layer >= 0 && layer < Layers::COUNT) m_Layer = layer;
}

void SceneObject::SetLayerOfTree(int layer) {
    for (const Ref<SceneObject>& object : GetTree(eSearch::INCLUDE_INACTIVE))
        object->SetLayer(layer);
}

void SceneObject::SetActive(bool isActive) {
    if (std::exchange(m_IsActiveSelf, isActive) == isActive) return;
    MarkTreeChanged();
    RefreshActive();
}

void SceneObject::RefreshActive() {
    // Flags are settled for the whole tree before a hook runs, and the list is gone through for
    // creation before anything in it is enabled or disabled.
    std::vector<Ref<Component>> affected;
    UpdateActiveFlags(affected);
    // Any hook may destroy or switch off what comes after it.
    for (const Ref<Component>& component : affected)
        if (component) component->CreateIfDue();
    for (const Ref<Component>& component : affected)
        if (component) component->RefreshRunning();
}

void SceneObject::UpdateActiveFlags(std::vector<Ref<Component>>& affected) {
    // Activity comes down from a holder, which has a scene and no parent. A tree without a holder
    // above it therefore stays inactive.
    const bool isActive = m_IsActiveSelf && !m_IsDying && (m_Scene || (m_Parent && m_Parent->m_IsActiveInHierarchy));
    // Below an unchanged object nothing can differ, so the walk stops there. If a parent is
    // switched on while its child is switched off itself, the child stays false and its subtree is
    // skipped. A holder is walked regardless.
    if (std::exchange(m_IsActiveInHierarchy, isActive) == isActive && !m_Scene) return;
    for (const auto& component : m_Components)
        affected.emplace_back(component.get());
    for (const auto& child : m_Children)
        child->UpdateActiveFlags(affected);
}

void SceneObject::Destroy() { World::AtEndOfFrame({this, &SceneObject::DestroyNow}); }

void SceneObject::DestroyNow() {
    if (std::exchange(m_IsDying, true)) return;
    // Being marked as dying makes the object inactive, so the disabled hooks of the tree run
    // before its destroyed hooks.
    RefreshActive();

    // Hooks may add to the tree, or take a child out of it and so spare it.
    for (bool ranHook = true; std::exchange(ranHook, false);)
        for (const Ref<Component>& component : GetComponentsInChildren<Component>(eSearch::INCLUDE_INACTIVE))
            if (component && component->GetObject().IsInside(*this)) ranHook |= component->RunDestroyedHook();

    // A hook may have destroyed a parent, and this object with it.
    if (!GetHandle().IsAlive() || !m_Parent) return;
    // Taken now, because Detach clears m_Parent. The tree is expired before the parent's hooks
    // run, so they can no longer reach it through a reference.
    SceneObject& parent = *m_Parent;
    ExpireTree();
    World::Bury(Detach());
    parent.TellComponents(&Component::WhenChildrenChanged);
}

void SceneObject::ExpireTree() {
    // Marks the children too, so that a DestroyNow still due for one of them returns at once.
    m_IsDying = true;
    Expire();
    for (const auto& component : m_Components)
        component->Expire();
    for (const auto& child : m_Children)
        child->ExpireTree();
}

const SceneObject& SceneObject::GetTop() const { return m_Parent ? m_Parent->GetTop() : *this; }
Ref<Scene> SceneObject::GetScene() const { return GetTop().m_Scene; }
// A destroyed tree has no scene above it either, hence the test that the object is alive.
bool SceneObject::IsTemplate() const { return GetHandle().IsAlive() && !GetTop().m_Scene; }

void SceneObject::KeepAcrossScenes() {
    // Moves the whole root tree, not just this object. Where there is no scene, nothing happens.
    if (GetScene()) GetRoot()->MoveUnder(Scenes::GetKept()->GetHolder(), eKeep::LOCAL_POSE);
}

// Hides the holder: with holder, A and B nested in that order, B reports A, and A reports no
// parent.
Ref<SceneObject> SceneObject::GetParent() const { return m_Parent && m_Parent->m_Parent ? m_Parent : nullptr; }

Ref<SceneObject> SceneObject::GetRoot() {
    const Ref<SceneObject> parent = GetParent();
    return parent ? parent->GetRoot() : this;
}

void SceneObject::SetParent(Ref<SceneObject> parent, eKeep keep) {
    if (!GetHandle().IsAlive()) return;
    if (IsTemplate() || (parent && parent->IsTemplate()))
        throw InvalidOperationError("A template cannot be rearranged: instantiate it first");
    if (parent && parent->IsInside(*this)) throw ArgumentError("An object cannot go inside itself", "parent");

    // Without a parent, a kept object stays among the kept ones; any other goes to the active
    // scene, even if it came from a different one.
    const Ref<Scene> scene = GetScene() == Scenes::GetKept() ? GetScene() : Scenes::GetActive();
    MoveUnder(parent ? *parent : scene->GetHolder(), keep);
}

void SceneObject::MoveUnder(SceneObject& parent, eKeep keep) {
    if (&parent == m_Parent) return;
    SceneObject& oldParent = *m_Parent;
    // World values must be read before the move, since the local ones mean something else under
    // another parent. With plain parents at 10 and 5, a local 2 is 12 in the world and has to
    // become a local 7.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetWorldScale();

    parent.Adopt(Detach());
    if (keep == eKeep::WORLD_POSE) {
        SetPosition(position);
        SetRotation(rotation);
        SetWorldScale(scale);
    }

    RefreshActive();
    for (const Ref<SceneObject>& object : GetTree())
        if (object) object->TellComponents(&Component::WhenParentChanged);
    oldParent.TellComponents(&Component::WhenChildrenChanged);
    parent.TellComponents(&Component::WhenChildrenChanged);
}

// Puts the child last. The caller must still refresh its activity and run the hooks. The returned
// reference outlives growth of the list, which holds pointers.
SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    child->m_Parent = this;
    child->InvalidatePose();
    SceneObject& adopted = *m_Children.emplace_back(std::move(child));
    MarkTreeChanged();
    return adopted;
}

// Needs a parent. The pointer is moved out before its slot is erased, so the object lives on in
// the result, and is deleted if the caller drops that.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    const auto place = m_Parent->m_Children.begin() + GetSiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(*place);
    m_Parent->MarkTreeChanged();
    std::exchange(m_Parent, nullptr)->m_Children.erase(place);
    return self;
}

void SceneObject::MarkTreeChanged() {
    // One counter serves all trees, so two changes do not share a number. Stamping the ancestors
    // as well lets a single version at the top show that something below has changed.
    static std::uint64_t s_LastVersion = 0;
    const std::uint64_t version = ++s_LastVersion;
    for (SceneObject* object = this; object; object = object->m_Parent)
        object->m_TreeVersion = version;
}

Ref<SceneObject> SceneObject::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) throw ArgumentOutOfRangeError("index");
    return m_Children[index].get();
}

std::vector<Ref<SceneObject>> SceneObject::GetChildren() const {
    std::vector<Ref<SceneObject>> children;
    children.reserve(m_Children.size());
    for (const auto& child : m_Children)
        children.emplace_back(child.get());
    return children;
}

std::vector<Ref<SceneObject>> SceneObject::GetTree(eSearch search) {
    std::vector<Ref<SceneObject>> tree;
    CollectTree(tree, search);
    return tree;
}

void SceneObject::CollectTree(std::vector<Ref<SceneObject>>& found, eSearch search) {
    found.emplace_back(this);
    // Tests the child's own switch, not its activity in the hierarchy, so an active-only search
    // also works within an inactive tree. The starting object is included either way.
    for (const auto& child : m_Children)
        if (child->m_IsActiveSelf || search == eSearch::INCLUDE_INACTIVE) child->CollectTree(found, search);
}

void SceneObject::CollectComponents(std::vector<Component*>& found, eSearch search) const {
    for (const auto& component : m_Components)
        found.push_back(component.get());
    for (const auto& child : m_Children)
        if (child->m_IsActiveSelf || search == eSearch::INCLUDE_INACTIVE) child->CollectComponents(found, search);
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) {
    SceneObject* object = this;
    // Climbing may pass through the holder, so "../Panel" on a root object finds the root Panel
    // beside it. Ending on the holder, as ".." alone would there, gives nothing. Among children of
    // the same name the first is taken, without trying the others later.
    for (const std::string& step : Strings::Split(path, '/')) {
        if (step == "..") {
            object = object->m_Parent;
        } else if (!step.empty() && step != ".") {
            const auto child = std::ranges::find(object->m_Children, step, &SceneObject::m_Name);
            object = child == object->m_Children.end() ? nullptr : child->get();
        }
        if (!object) return {};
    }
    return path.empty() || !object->m_Parent ? nullptr : object;
}

// Goes depth first: what lies below the first child is searched before the second child is looked
// at.
Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) {
    for (const auto& child : m_Children) {
        if (child->m_Name == name) return child.get();
        if (const Ref<SceneObject> found = child->FindDescendant(name)) return found;
    }
    return {};
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
    return this == &ancestor || (m_Parent && m_Parent->IsInside(ancestor));
}

int SceneObject::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    const auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    SceneObject& parent = *m_Parent;
    // Re-adopting puts the object last, and the rotation then brings it to its place. Moving B to
    // 2 in A B C D gives A C D B, then A C B D. The index is clamped, so 99 leaves it last. The
    // parent is the same, so activity needs no refresh.
    parent.Adopt(Detach());
    auto& siblings = parent.m_Children;
    std::rotate(siblings.begin() + std::clamp(index, 0, parent.GetChildCount() - 1), siblings.end() - 1,
                siblings.end());
    parent.MarkTreeChanged();
    parent.TellComponents(&Component::WhenChildrenChanged);
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
    // Attach casts without a check, so a type that is not a component has to be refused here.
    if (!type.IsKindOf(typeid(Component))) throw ArgumentError(type.GetName() + " is not a component", "type");
    return AddNew(type.Create());
}

Component& SceneObject::Attach(std::unique_ptr<Described> component) {
    Component& attached = *m_Components.emplace_back(static_cast<Component*>(component.release()));
    // Set only after construction, which is why SetEnabled tests for it. It must precede the
    // hooks, which reach their object through it.
    attached.m_Object = this;
    MarkTreeChanged();
    return attached;
}

Component& SceneObject::AddNew(std::unique_ptr<Described> component) {
    if (!GetHandle().IsAlive()) throw MissingObjectError(m_Name + " was destroyed, and takes no component");
    Component& added = Attach(std::move(component));
    // On an inactive object neither call runs a hook; both are made up for by RefreshActive when
    // the object becomes active.
    added.CreateIfDue();
    added.RefreshRunning();
    return added;
}

void SceneObject::TellComponents(void (Component::*hook)()) {
    // GetComponents gives a separate list, so a hook may add or remove components during the loop.
    // Those not running are passed over.
    for (const Ref<Component>& component : GetComponents<Component>())
        if (component && component->m_IsRunning) component->RunHook(hook);
}

bool SceneObject::CallMethod(std::string_view name, std::string_view argument) {
    bool wasReceived = false;
    // Unlike TellComponents, this also reaches disabled components, and it goes on after one has
    // accepted the call.
    for (const Ref<Component>& component : GetComponents<Component>())
        if (component) wasReceived |= component->CallMethod(name, argument);
    return wasReceived;
}

}
