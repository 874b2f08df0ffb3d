/*
 * Copies an object tree in two passes. The first builds the objects and components and maps the
 * handle id of each original to its copy; the second copies the described fields with that
 * complete map, so a reference may point to something later in the tree. Only then is the copy put
 * under its parent, placed and activated, which is when its created and enabled hooks can run.
 */
#include "engine/scene/Instantiate.h"

#include "engine/reflection/TypeInfo.h"
#include "engine/scene/Scenes.h"

namespace Engine {

class ObjectCopier {
public:
    /// Copies the tree, and gives the copy of one thing in it.
    template <class T>
    Ref<T> Run(const SceneObject& original, const T& wanted, const Placement& placement) {
        std::unique_ptr<SceneObject> tree = CopyTree(original);
        tree->m_Name += "(Clone)";
        for (const auto& [copy, source] : m_Components)
            source->GetType().GetFields().Copy(static_cast<Described*>(copy), static_cast<const Described*>(source),
                                               m_Copies);
        // A loop of its own, so that WhenCopied finds the fields of the other copies filled in as
        // well.
        for (const auto& [copy, source] : m_Components)
            copy->WhenCopied(*source);
        // Fetched before activation, because a hook may already destroy the copy.
        const Ref<T> result = static_cast<T*>(m_Copies.at(wanted.GetHandle().GetId()));

        SceneObject& parent = placement.Parent ? *placement.Parent : Scenes::GetActive()->GetHolder();
        SceneObject& root = parent.Adopt(std::move(tree));
        // World values need the parent to be set, and must be in place before RefreshActive so
        // that the first hooks see the final pose.
        if (placement.Position) root.SetPosition(*placement.Position);
        if (placement.Rotation) root.SetRotation(*placement.Rotation);
        root.RefreshActive();
        parent.TellComponents(&Component::WhenChildrenChanged);
        return result;
    }

private:
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original) {
        std::unique_ptr<SceneObject> copy(new SceneObject(original.m_Name));
        copy->m_Tag = original.m_Tag;
        copy->m_Layer = original.m_Layer;
        // A copy of a switched-off original is switched off too, and its hooks wait until it is
        // activated.
        copy->m_IsActiveSelf = original.m_IsActiveSelf;
        copy->m_LocalPosition = original.m_LocalPosition;
        copy->m_LocalRotation = original.m_LocalRotation;
        copy->m_LocalScale = original.m_LocalScale;
        m_Copies[original.GetHandle().GetId()] = copy.get();

        for (const auto& source : original.m_Components) {
            Component& component = copy->Attach(source->GetType().Create());
            m_Copies[source->GetHandle().GetId()] = &component;
            m_Components.emplace_back(&component, source.get());
        }
        for (const auto& child : original.m_Children)
            copy->Adopt(CopyTree(*child));
        return copy;
    }

    CopyMap m_Copies;
    std::vector<std::pair<Component*, const Component*>> m_Components;
};

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Placement& placement) {
    return ObjectCopier().Run(*original, *original, placement);
}

Ref<Component> Detail::InstantiateComponent(const Component& original, const Placement& placement) {
    return ObjectCopier().Run(original.GetObject(), original, placement);
}

}
