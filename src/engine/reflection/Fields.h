#pragma once

#include "engine/core/StartHooks.h"
#include "engine/reflection/FieldValues.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/resources/Asset.h"

#include <bit>

/// Makes a component or asset class known by name. Goes in its source file, inside its namespace. `Base` is the nearest
/// base class that is itself registered (so never a class template); abstract classes are registered too.
#define REGISTER_TYPE(Type, Base)                                                                                      \
    static const bool ENGINE_UNIQUE_NAME(s_Type, __COUNTER__) = ::Engine::Detail::RegisterType<Type, Base>()

namespace Engine {

/// What a class's `Describe` fills in. The one list serves loading, copying and animation clips.
template <class T>
class Fields {
public:
    explicit Fields(FieldTable& table) : m_Table(table) {}

    /// A file must give this field.
    template <class V, class Holder>
    void Required(const char* name, V Holder::*member) {
        Add<V>(name, member, true, Detail::OperationsOf<V, true>());
    }

    template <class V, class Holder>
    void Optional(const char* name, V Holder::*member) {
        Add<V>(name, member, false, Detail::OperationsOf<V, true>());
    }

    /// Run-time state of any copyable type: it travels into copies, but no file can set it.
    template <class V, class Holder>
    void Copied(const char* name, V Holder::*member) {
        Add<V>(name, member, false, Detail::OperationsOf<V, false>());
    }

    /// Lets clip events and messages call a method by name.
    template <class R, class Holder>
    void Method(const char* name, R (Holder::*method)()) {
        m_Table.Add(
            MethodInfo{name, [method](Described& target, std::string_view) { (static_cast<T&>(target).*method)(); }});
    }

    /// The same for a method with one parameter, which is read from the call's text.
    template <class R, class Holder, class Parameter>
    void Method(const char* name, R (Holder::*method)(Parameter)) {
        m_Table.Add(MethodInfo{name, [method, name](Described& target, std::string_view text) {
                                   std::remove_cvref_t<Parameter> argument{};
                                   LoadContext context;
                                   ReadField(argument, XmlNode{name, std::string(text), {}, {}, "call"}, context);
                                   (static_cast<T&>(target).*method)(argument);
                               }});
    }

private:
    template <class V>
    static void* Locate(void* holder, std::ptrdiff_t member) {
        using Stored = std::conditional_t<std::is_base_of_v<Described, T>, Described, T>;
        return &(static_cast<T*>(static_cast<Stored*>(holder))->*std::bit_cast<V T::*>(member));
    }

    template <class V>
    void Add(const char* name, V T::*member, bool isRequired, const ValueOperations* operations) {
        m_Table.Add(FieldInfo{name, isRequired, operations, std::bit_cast<std::ptrdiff_t>(member), &Locate<V>});
    }

    FieldTable& m_Table;
};

namespace Detail {

template <class T, class Base>
bool RegisterType() {
    static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>);
    TypeInfo::Factory factory = nullptr;
    if constexpr (std::is_default_constructible_v<T>) factory = []() -> Described* { return new T(); };
    return TypeInfo::Register(typeid(T), typeid(Base), factory, &DescribeInto<T>);
}

}

}
