#pragma once

#include <string>

/// Defines a member that a `TypeSafeEnum` class declares as `static const Type NAME;`, naming it after that field.
#define DEFINE_ENUM_MEMBER(Type, NAME) const Type Type::NAME(#NAME)

namespace Kelto::Types {

/// Base of enumeration-like classes whose members are static objects that read as their own names. A derived class
/// inherits the constructors.
class TypeSafeEnum {
public:
    TypeSafeEnum(const TypeSafeEnum&) = delete;
    TypeSafeEnum& operator=(const TypeSafeEnum&) = delete;

    /// Empty for an object that is no member.
    std::string GetValue() const { return m_Value; }
    std::string ToString() const { return m_Value; }
    operator std::string() const { return m_Value; }

    /// Members are told apart by identity.
    bool operator==(const TypeSafeEnum& other) const { return this == &other; }

    /// Constant, so that members are ready before any start-up code asks for them.
    constexpr explicit TypeSafeEnum(const char* name = "") : m_Value(name) {}

private:
    const char* m_Value;
};

}
