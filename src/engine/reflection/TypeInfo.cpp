/*
 * Keeps one table of described classes for the whole process, keyed by type id, with a second
 * index by simple name that points into it. Registration fills both and the two lookups read them.
 * An entry knows its base only by id and looks it up when its fields or ancestry are asked for, so
 * a base may be registered after the classes derived from it, as long as it is there by then.
 */
#include "engine/reflection/TypeInfo.h"

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

namespace Engine {

namespace {

struct TypeRegistry {
    std::unordered_map<std::type_index, TypeInfo> ById;
    // Key and value both point into an entry of `ById`, whose nodes stay put as the map grows;
    // erasing one would leave them dangling.
    std::unordered_multimap<std::string_view, const TypeInfo*> BySimpleName;

    static TypeRegistry& Get() {
        static auto* registry = new TypeRegistry;
        return *registry;
    }
};

}

TypeInfo::TypeInfo(std::type_index type, std::type_index base, Factory factory, Describer describer)
    : m_Type(type), m_Base(base), m_Name(SimpleTypeName(type)), m_FullName(FullTypeName(type)), m_Factory(factory),
      m_Describer(describer) {}

bool TypeInfo::Register(std::type_index type, std::type_index base, Factory factory, Describer describer) {
    TypeRegistry& registry = TypeRegistry::Get();
    // A type registered twice keeps its first entry, and the second call only answers false.
    const auto [entry, isNew] = registry.ById.try_emplace(type, type, base, factory, describer);
    if (isNew) registry.BySimpleName.emplace(entry->second.m_Name, &entry->second);
    return isNew;
}

const TypeInfo* TypeInfo::Find(std::type_index type) {
    const auto& types = TypeRegistry::Get().ById;
    const auto found = types.find(type);
    return found == types.end() ? nullptr : &found->second;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    // Without a dot `rfind` gives npos, and npos + 1 wraps to 0, so the whole name is the key.
    const auto [first, last] = TypeRegistry::Get().BySimpleName.equal_range(name.substr(name.rfind('.') + 1));
    const TypeInfo* found = nullptr;
    for (auto entry = first; entry != last; ++entry) {
        const TypeInfo* type = entry->second;
        // The added dot keeps a tail to whole parts: "Baking.Steam" fits "Kelto.Baking.Steam", but
        // "king.Steam" does not.
        if (type->m_FullName != name && !type->m_FullName.ends_with(fmt::format(".{}", name))) continue;
        if (found)
            throw ArgumentError(fmt::format("\"{}\" can be {} or {}", name, found->m_FullName, type->m_FullName));
        found = type;
    }
    return found;
}

const TypeInfo* TypeInfo::GetBase() const {
    if (m_Base == typeid(Described)) return nullptr;
    const TypeInfo* base = Find(m_Base);
    if (!base)
        throw InvalidOperationError(
            fmt::format("{} is registered with the base {}, which is not registered", m_Name, FullTypeName(m_Base)));
    return base;
}

const FieldTable& TypeInfo::GetFields() const {
    if (!m_Fields) {
        const TypeInfo* base = GetBase();
        // The base's fields come first, as a copy. The table is built aside, so a describer that
        // throws leaves `m_Fields` empty and the next call starts over.
        FieldTable fields = base ? base->GetFields() : FieldTable();
        m_Describer(fields);
        m_Fields = std::move(fields);
    }
    return *m_Fields;
}

bool TypeInfo::IsKindOf(std::type_index other) const {
    for (const TypeInfo* type = this; type; type = type->GetBase())
        if (type->m_Type == other) return true;
    return false;
}

std::unique_ptr<Described> TypeInfo::Create() const {
    if (!m_Factory) throw InvalidOperationError(m_Name + " is abstract, or has no public default constructor");
    return std::unique_ptr<Described>(m_Factory());
}

}
