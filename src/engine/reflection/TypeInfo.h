#pragma once

#include "engine/reflection/Described.h"
#include "engine/reflection/FieldTable.h"

#include <memory>
#include <optional>
#include <typeindex>

namespace Engine {

/// A component or asset class, as `REGISTER_TYPE` made it known.
class TypeInfo {
public:
    using Factory = Described* (*)();
    using Describer = void (*)(FieldTable&);

    TypeInfo(std::type_index type, std::type_index base, Factory factory, Describer describer);

    static bool Register(std::type_index type, std::type_index base, Factory factory, Describer describer);
    static const TypeInfo* Find(std::type_index type);
    /// By full name ("Kelto.Baking.Steam"), or by any tail of it ("Steam"). Throws `ArgumentError` when a tail fits
    /// several classes.
    static const TypeInfo* Find(std::string_view name);

    const std::string& GetName() const { return m_Name; }
    const std::string& GetFullName() const { return m_FullName; }
    std::type_index GetId() const { return m_Type; }
    const FieldTable& GetFields() const;
    /// Whether this is the other registered class, or derives from it.
    bool IsKindOf(std::type_index other) const;

    /// Throws `InvalidOperationError` for an abstract class.
    std::unique_ptr<Described> Create() const;

private:
    const TypeInfo* GetBase() const;

    std::type_index m_Type;
    std::type_index m_Base;
    std::string m_Name;
    std::string m_FullName;
    Factory m_Factory;
    Describer m_Describer;
    mutable std::optional<FieldTable> m_Fields;
};

}
