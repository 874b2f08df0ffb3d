#pragma once

#include "engine/reflection/LoadContext.h"
#include "engine/scene/Component.h"

#include <unordered_map>

namespace Engine {

/// Builds the objects of a `<Scene>` or an `<Object>` document. No hook runs until all of it has been read, and a
/// `LoadError` leaves nothing behind.
class ObjectReader : private LoadContext {
public:
    /// Makes the objects and components, with their default fields.
    explicit ObjectReader(const XmlNode& document);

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
    void BuildComponent(const XmlNode& element, SceneObject& object);
    void ReadObjectAttribute(const XmlNode& attribute, SceneObject& object);

    std::vector<XmlNode> m_Elements;
    std::unique_ptr<SceneObject> m_Holder;
    std::vector<PendingComponent> m_Components;
    /// The objects at which "/" starts, each with the file for whose paths it does.
    std::unordered_multimap<const SceneObject*, std::string_view> m_FileRoots;
    SceneObject* m_Current = nullptr;
};

}
