/*
 * Turns a parsed scene or object document into a live tree in two stages. The constructor expands
 * the elements, builds objects and components under a private holder, and lists each written
 * component with its element. ReadInto then reads the fields, calls WhenLoaded and moves the
 * finished roots under the real parent. Since the whole tree stands before the first field is
 * read, a field can refer to an object that comes later in the document.
 */
#include "engine/resources/ObjectReader.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/resources/Companions.h"
#include "engine/resources/Documents.h"
#include "engine/scene/Layers.h"

#include <fmt/format.h>

#include <unordered_set>

namespace Engine {

namespace {

void LogLeftOut(const LoadError& error) { Log::Error("{} (left out)", error.what()); }

}

ObjectReader::ObjectReader(const XmlNode& document, bool keepsGoing)
    : m_Holder(new SceneObject("")), m_KeepsGoing(keepsGoing) {
    const Documents::ErrorHandler* onError = nullptr;
    const Documents::ErrorHandler logLeftOut = LogLeftOut;
    // The handler takes mistakes in objects nested below the element. One in the element itself is
    // thrown: the catch below leaves out that object of a scene, while a lone Object has no catch
    // and fails even when the reader keeps going.
    if (keepsGoing) onError = &logLeftOut;
    if (document.Name == "Scene") {
        if (!document.Attributes.empty()) document.Fail("A scene has no attributes");
        for (const XmlNode& child : document.Children) {
            if (child.Name != "Object") child.Fail("A scene holds only objects");
            try {
                m_Elements.push_back(Documents::ExpandObject(child, onError));
            } catch (const LoadError& error) {
                if (!keepsGoing) throw;
                LogLeftOut(error);
            }
        }
    } else if (document.Name == "Object") {
        m_Elements.push_back(Documents::ExpandObject(document, onError));
        m_Elements[0].Attributes.push_back({std::string(Documents::ROOT_MARK), std::string(document.File)});
    } else {
        document.Fail("Expected Scene or Object");
    }
    // Starts only when m_Elements is complete: the pending components and file marks point into
    // it, and another push_back could move what they point at.
    for (const XmlNode& element : m_Elements)
        BuildObject(element, *m_Holder);
}

void ObjectReader::BuildObject(const XmlNode& element, SceneObject& parent) {
    SceneObject& object = parent.Adopt(std::unique_ptr<SceneObject>(new SceneObject("Object")));
    try {
        // Taken from the parent first, so that a "layer" attribute can still replace it.
        object.SetLayer(parent.GetLayer());
        for (const XmlNode& attribute : element.Attributes)
            ReadObjectAttribute(attribute, object);
        for (const XmlNode& child : element.Children) {
            if (child.Name == "Object")
                BuildObject(child, object);
            else
                BuildComponent(child, object);
        }
        // Looked for after the written children, so that a component in the document takes the
        // place of a companion. Companions do not join m_Components: ReadInto neither reads fields
        // for them nor calls their WhenLoaded.
        for (const TypeInfo* companion : Companions::FindMissing(object))
            object.Attach(companion->Create());
    } catch (const LoadError& error) {
        // A nested object that fails is caught in its own call, so only its branch goes and the
        // parent is built on.
        if (!m_KeepsGoing) throw;
        LogLeftOut(error);
        Drop(object);
    }
}

// The reference is dangling once this returns, since the object is freed at the end.
void ObjectReader::Drop(SceneObject& object) {
    std::vector<const SceneObject*> tree{&object};
    // Goes by index because the list grows while it is walked.
    for (size_t i = 0; i < tree.size(); ++i)
        for (const std::unique_ptr<SceneObject>& child : tree[i]->m_Children)
            tree.push_back(child.get());
    const auto isInTree = [&](const SceneObject* candidate) {
        return std::ranges::find(tree, candidate) != tree.end();
    };
    // Both lists are cleared of the tree while its objects still exist: the test asks each pending
    // component for its object.
    std::erase_if(m_Components,
                  [&](const PendingComponent& pending) { return isInTree(&pending.Target->GetObject()); });
    std::erase_if(m_FileRoots, [&](const auto& root) { return isInTree(root.first); });

    std::vector<std::unique_ptr<SceneObject>>& siblings = object.m_Parent->m_Children;
    const auto place = std::ranges::find(siblings, &object, &std::unique_ptr<SceneObject>::get);
    std::unique_ptr<SceneObject> dropped = std::move(*place);
    siblings.erase(place);
}

void ObjectReader::ReadObjectAttribute(const XmlNode& attribute, SceneObject& object) {
    const std::string& name = attribute.Name;
    if (name == "name") {
        object.SetName(attribute.Text);
    } else if (name == "tag") {
        object.SetTag(attribute.Text);
    } else if (name == "active") {
        // Only the flag is set here; ReadInto refreshes the active state once the roots have
        // moved.
        ReadValue(object.m_IsActiveSelf, attribute);
        object.MarkTreeChanged();
    } else if (name == "layer") {
        object.SetLayer(Layers::Read(attribute));
    } else if (name == "position") {
        ReadValue(object.m_LocalPosition, attribute);
    } else if (name == "rotation") {
        const std::vector<float> n = ReadNumbers(attribute, 1, 3);
        if (n.size() == 2) attribute.Fail("rotation is one angle, or three");
        // One number turns about z: 90 gives (0, 0, 90).
        object.SetLocalEulerAngles(n.size() == 1 ? Vector3(0, 0, n[0]) : Vector3(n[0], n[1], n[2]));
    } else if (name == "scale") {
        const std::vector<float> n = ReadNumbers(attribute, 1, 3);
        // One number scales x and y alike and leaves z at 1: 2 gives (2, 2, 1), while 2 and 3 give
        // (2, 3, 1).
        object.SetLocalScale({n[0], n.size() > 1 ? n[1] : n[0], n.size() > 2 ? n[2] : 1});
    } else if (name == Documents::ROOT_MARK) {
        m_FileRoots.emplace(&object, attribute.Text);
    } else {
        attribute.Fail(fmt::format("Object has no attribute \"{}\"", name));
    }
}

void ObjectReader::BuildComponent(const XmlNode& element, SceneObject& object) {
    const TypeInfo* type = Documents::FindType(element);
    if (!type || !type->IsKindOf(typeid(Component)))
        element.Fail(fmt::format("There is no component type {}", element.Name));
    Documents::Blame(element, [&] { m_Components.push_back({&object.Attach(type->Create()), &element}); });
}

void ObjectReader::ForEachComponent(const std::function<void(const PendingComponent&)>& work) {
    std::unordered_set<const Component*> done;
    size_t i = 0;
    while (i < m_Components.size()) {
        // A copy, because Drop erases from the list while the entry is still in use.
        const PendingComponent pending = m_Components[i++];
        if (done.contains(pending.Target)) continue;
        try {
            Documents::Blame(*pending.Element, [&] { work(pending); });
            done.insert(pending.Target);
        } catch (const LoadError& error) {
            if (!m_KeepsGoing) throw;
            LogLeftOut(error);
            Drop(pending.Target->GetObject());
            // Drop may have removed entries on either side of this one, so the walk starts over
            // and skips those done. With A, B1, B2, C and a failure at B2, the list shrinks to A,
            // C; going on from index 3 would miss C.
            i = 0;
        }
    }
}

void ObjectReader::ReadInto(SceneObject& parent) {
    ForEachComponent([&](const PendingComponent& pending) {
        m_Current = &pending.Target->GetObject();
        pending.Target->GetType().GetFields().Read(static_cast<Described*>(pending.Target), *pending.Element, *this);
    });
    // A pass of its own, so that each WhenLoaded finds the fields of the other listed components
    // read as well.
    ForEachComponent([](const PendingComponent& pending) { pending.Target->WhenLoaded(); });

    // The list is taken out of the holder first, so that adopting a root cannot disturb the loop.
    for (std::unique_ptr<SceneObject>& root : std::exchange(m_Holder->m_Children, {}))
        parent.Adopt(std::move(root));
    parent.RefreshActive();
}

Tracked* ObjectReader::FindObject(const XmlNode& node, std::string_view path) {
    SceneObject* start = m_Current;
    if (path.starts_with('/')) {
        const auto isFileRoot = [&](const SceneObject* object) {
            const auto [first, last] = m_FileRoots.equal_range(object);
            return std::any_of(first, last, [&](const auto& root) { return root.second == node.File; });
        };
        // Climbs to the nearest object marked as root of the file in which the path was written,
        // not of the file that the object came from. If A from a.xml contains B from b.xml, "/"
        // written in b.xml starts at B, and "/" written in a.xml on a component of B starts at A.
        // Without a mark on the way the climb ends at the holder, above the top objects.
        while (start != m_Holder.get() && !isFileRoot(start))
            start = start->m_Parent;
    }
    SceneObject* found = start->FindChild(path).Get();
    // The holder is no object of the document, so a path that ends at it finds nothing.
    return found == m_Holder.get() ? nullptr : found;
}

}
