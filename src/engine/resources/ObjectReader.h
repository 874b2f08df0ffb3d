#pragma once

#include "engine/reflection/LoadContext.h"
#include "engine/scene/Component.h"

#include <functional>
#include <unordered_map>

namespace Engine {

/// Builds the objects of a `<Scene>` or an `<Object>` document. No hook runs until all of it has been read, and a
/// `LoadError` leaves nothing behind.
class ObjectReader : private LoadContext {
public:
    /// Makes the objects and components, with their default fields. A reader that keeps going leaves out each object
    /// with a mistake in it or in a component of its own, logs the mistake with its file and line, and reads the rest.
    explicit ObjectReader(const XmlNode& document, bool keepsGoing = false);

    std::vector<Ref<SceneObject>> GetRoots() const { return m_Holder->GetChildren(); }

    /// Reads the fields, then moves the roots under the parent, where they come to life if it is active.
    void ReadInto(SceneObject& parent);

private:
    struct PendingComponent {
        Component* Target;
        const XmlNode* Element;
    };

    Tracked* FindObject(const XmlNode& node, std::string_view path) override;

    void BuildObject(const XmlNode& element, SceneObject& parent);
    /// Runs the work on each pending component; one that fails takes its object out, when the reader keeps going.
    void ForEachComponent(const std::function<void(const PendingComponent&)>& work);
    /// Takes the object out of the tree and forgets what it and its children brought.
    void Drop(SceneObject& object);
    void BuildComponent(const XmlNode& element, SceneObject& object);
    void ReadObjectAttribute(const XmlNode& attribute, SceneObject& object);

    std::vector<XmlNode> m_Elements;
    std::unique_ptr<SceneObject> m_Holder;
    std::vector<PendingComponent> m_Components;
    /// The objects at which "/" starts, each with the file for whose paths it does.
    std::unordered_multimap<const SceneObject*, std::string_view> m_FileRoots;
    SceneObject* m_Current = nullptr;
    bool m_KeepsGoing;
};

}
