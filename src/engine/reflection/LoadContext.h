#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Geometry.h"
#include "engine/core/Tracked.h"
#include "engine/core/XmlNode.h"

#include <memory>
#include <typeindex>

namespace Engine {

class Asset;

/// The type that a field wants, in a form that plain functions can test.
struct WantedType {
    std::type_index Id;
    bool (*Accepts)(Tracked& candidate);

    template <class T>
    static WantedType Of() {
        return {typeid(T), [](Tracked& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; }};
    }
};

/// Resolves the references of the file being read. Whatever cannot be resolved is a `LoadError`; an empty text is none.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    /// "@Key" is a template; anything else is a path from the object being read. ":Type" picks among components.
    Tracked* ResolveObject(const XmlNode& node, const WantedType& wanted);
    /// As `ResolveObject`, for one item of a list: a "*" in the path stands for every child there, in scene order, and
    /// picks those that have what is wanted. A "*" that picks none is a `LoadError`.
    std::vector<Tracked*> ResolveObjects(const XmlNode& node, const WantedType& wanted);
    /// A resource key, or an element that describes the asset in place.
    std::shared_ptr<Asset> ResolveAsset(const XmlNode& node, const WantedType& wanted);

protected:
    /// The scene object at a path. A settings asset is in no scene, and finds none.
    virtual Tracked* FindObject(const XmlNode& /*node*/, std::string_view /*path*/) { return nullptr; }

private:
    /// The object itself when it is what is wanted, else its first component that is (of the named type, if any).
    static Tracked* Pick(Tracked& found, const WantedType& wanted, std::string_view typeName);
};

// The text forms of plain values. Vectors are "x y z" (z may be left out); colours are "#RRGGBB", "#RRGGBBAA" or
// "r g b a" from 0 to 1; rectangles are "x y width height".
void ReadValue(bool& value, const XmlNode& node);
void ReadValue(int& value, const XmlNode& node);
void ReadValue(std::int64_t& value, const XmlNode& node);
void ReadValue(float& value, const XmlNode& node);
void ReadValue(double& value, const XmlNode& node);
void ReadValue(std::string& value, const XmlNode& node);
void ReadValue(Vector2& value, const XmlNode& node);
void ReadValue(Vector2Int& value, const XmlNode& node);
void ReadValue(Vector3& value, const XmlNode& node);
void ReadValue(Vector4& value, const XmlNode& node);
void ReadValue(Color& value, const XmlNode& node);
void ReadValue(Rect& value, const XmlNode& node);
std::int64_t ReadEnumValue(const EnumTable& names, const XmlNode& node);
std::vector<float> ReadNumbers(const XmlNode& node, size_t fewest, size_t most);

/// The items of a list: its child elements, or else the comma-separated pieces of its text.
std::vector<XmlNode> ReadListItems(const XmlNode& node);

}
