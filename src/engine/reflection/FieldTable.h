#pragma once

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Described;
class LoadContext;
struct XmlNode;

/// Originals (by the id of their handle) and their copies, while a tree is being copied.
using CopyMap = std::unordered_map<std::uint64_t, Tracked*>;

/// What a walk over the references in described fields meets: each `Ref`, and each described thing, such as an
/// asset, that a `shared_ptr` field holds. The walk does not go into those; the visitor may.
class ReferenceVisitor {
public:
    virtual void Meet(Handle target) = 0;
    virtual void Meet(const Described& held) = 0;

protected:
    ~ReferenceVisitor() = default;
};

/// What the engine can do with a value of one C++ type.
struct ValueOperations {
    void (*Read)(void* value, const XmlNode& node, LoadContext& context) = nullptr;
    void (*Assign)(void* value, const void* from) = nullptr;
    void (*Remap)(void* value, const CopyMap& copies) = nullptr;
    void (*Visit)(const void* value, ReferenceVisitor& visitor) = nullptr;

    /// How many numbers the value is to a clip, from 1 to 4; 0 when it cannot be blended.
    int Channels = 0;
    Vector4 (*GetNumbers)(const void* value) = nullptr;
    void (*SetNumbers)(void* value, Vector4 numbers) = nullptr;
};

/// One described field. Its `holder` is the `Described*` of a component or asset, or the address of a plain record.
struct FieldInfo {
    std::string Name;
    bool IsRequired = false;
    const ValueOperations* Operations = nullptr;
    std::ptrdiff_t Member = 0;
    void* (*Locate)(void* holder, std::ptrdiff_t member) = nullptr;

    void Read(Described& holder, const XmlNode& node, LoadContext& context) const;
    Vector4 GetNumbers(Described& holder) const;
    void SetNumbers(Described& holder, Vector4 numbers) const;
};

struct MethodInfo {
    std::string Name;
    std::function<void(Described& target, std::string_view argument)> Call;
};

/// The fields and methods of one class, those of its bases first.
class FieldTable {
public:
    void Add(FieldInfo field);
    void Add(MethodInfo method);

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    /// Sets fields from an element's attributes and children. An unknown or missing one is a `LoadError`.
    void Read(void* holder, const XmlNode& element, LoadContext& context) const;
    void Copy(void* holder, const void* original, const CopyMap& copies) const;
    void Remap(void* holder, const CopyMap& copies) const;
    void Visit(const void* holder, ReferenceVisitor& visitor) const;

private:
    std::vector<FieldInfo> m_Fields;
    std::vector<MethodInfo> m_Methods;
};

}
