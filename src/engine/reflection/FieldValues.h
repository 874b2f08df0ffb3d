#pragma once

#include "engine/core/Ref.h"
#include "engine/reflection/Described.h"
#include "engine/reflection/FieldTable.h"
#include "engine/reflection/LoadContext.h"

#include <memory>
#include <optional>
#include <vector>

// How each kind of value is read, remapped and animated. A field can be a plain value, a named enumeration, a `Ref`,
// a `shared_ptr` to an asset, a record with its own `Describe`, a type with `void Read(const XmlNode&, LoadContext&)`,
// or a `vector` or `optional` of any of these.

namespace Engine {

template <class T>
class Fields;

template <class T>
concept HasDescribe = requires(Fields<T>& fields) { T::Describe(fields); };

namespace Detail {

template <class T, template <class...> class Template>
inline constexpr bool IS_INSTANCE = false;
template <template <class...> class Template, class... Args>
inline constexpr bool IS_INSTANCE<Template<Args...>, Template> = true;

template <class T>
void DescribeInto(FieldTable& table) {
    if constexpr (HasDescribe<T>) {
        Fields<T> fields(table);
        T::Describe(fields);
    }
}

}

/// The fields of a plain record.
template <HasDescribe T>
const FieldTable& FieldsOfRecord() {
    static const FieldTable fields = [] {
        FieldTable table;
        Detail::DescribeInto<T>(table);
        return table;
    }();
    return fields;
}

template <class V>
void ReadField(V& value, const XmlNode& node, LoadContext& context) {
    if constexpr (requires { value.Read(node, context); }) {
        value.Read(node, context);
    } else if constexpr (HasDescribe<V>) {
        FieldsOfRecord<V>().Read(&value, node, context);
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(NamedEnum<V>, "An enumeration needs ENUM_NAMES to be read from a file");
        value = static_cast<V>(ReadEnumValue(GetEnumTable(value), node));
    } else if constexpr (Detail::IS_INSTANCE<V, Ref>) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        value = dynamic_cast<Target*>(context.ResolveObject(node, WantedType::Of<Target>()));
    } else if constexpr (Detail::IS_INSTANCE<V, std::shared_ptr>) {
        using Target = typename V::element_type;
        value = std::dynamic_pointer_cast<Target>(context.ResolveAsset(node, WantedType::Of<Target>()));
    } else if constexpr (Detail::IS_INSTANCE<V, std::optional>) {
        value = typename V::value_type{};
        ReadField(*value, node, context);
    } else if constexpr (Detail::IS_INSTANCE<V, std::vector>) {
        value.clear();
        using Item = typename V::value_type;
        for (const XmlNode& itemNode : ReadListItems(node)) {
            if constexpr (Detail::IS_INSTANCE<Item, Ref>) {
                using Target = std::remove_pointer_t<decltype(Item().Get())>;
                for (Tracked* found : context.ResolveObjects(itemNode, WantedType::Of<Target>()))
                    value.push_back(Item(dynamic_cast<Target*>(found)));
            } else {
                Item item{};
                ReadField(item, itemNode, context);
                value.push_back(std::move(item));
            }
        }
    } else {
        ReadValue(value, node);
    }
}

/// Points every `Ref` in the value that names a copied object at its copy.
template <class V>
void RemapField([[maybe_unused]] V& value, [[maybe_unused]] const CopyMap& copies) {
    if constexpr (Detail::IS_INSTANCE<V, Ref>) {
        if (const auto copy = copies.find(value.GetHandle().GetId()); copy != copies.end())
            value = dynamic_cast<decltype(value.Get())>(copy->second);
    } else if constexpr (HasDescribe<V>) {
        FieldsOfRecord<V>().Remap(&value, copies);
    } else if constexpr (Detail::IS_INSTANCE<V, std::optional>) {
        if (value) RemapField(*value, copies);
    } else if constexpr (Detail::IS_INSTANCE<V, std::vector> && !std::is_same_v<V, std::vector<bool>>) {
        for (auto& item : value)
            RemapField(item, copies);
    }
}

namespace Detail {

template <class T>
std::true_type IsRefBase(const Ref<T>*);
std::false_type IsRefBase(const void*);
template <class T, class Allocator>
std::true_type IsVectorBase(const std::vector<T, Allocator>*);
std::false_type IsVectorBase(const void*);

/// A `Ref`, or a class made from one.
template <class V>
inline constexpr bool IS_REF = decltype(IsRefBase(static_cast<const V*>(nullptr)))::value;
/// A `vector`, or a class made from one.
template <class V>
inline constexpr bool IS_VECTOR = decltype(IsVectorBase(static_cast<const V*>(nullptr)))::value;

}

/// Shows the visitor every `Ref` in the value, and every described thing that it shares. A type that reads itself
/// shows what it holds through `void VisitReferences(ReferenceVisitor&) const`.
template <class V>
void VisitField([[maybe_unused]] const V& value, [[maybe_unused]] ReferenceVisitor& visitor) {
    if constexpr (Detail::IS_REF<V>) {
        visitor.Meet(value.GetHandle());
    } else if constexpr (requires { value.VisitReferences(visitor); }) {
        value.VisitReferences(visitor);
    } else if constexpr (Detail::IS_INSTANCE<V, std::shared_ptr>) {
        if constexpr (std::is_polymorphic_v<typename V::element_type>)
            if (const auto* held = dynamic_cast<const Described*>(value.get())) visitor.Meet(*held);
    } else if constexpr (HasDescribe<V>) {
        FieldsOfRecord<V>().Visit(&value, visitor);
    } else if constexpr (Detail::IS_INSTANCE<V, std::optional>) {
        if (value) VisitField(*value, visitor);
    } else if constexpr (Detail::IS_VECTOR<V> && !std::is_same_v<V, std::vector<bool>>) {
        for (const auto& item : value)
            VisitField(item, visitor);
    }
}

namespace Detail {

template <class V, bool IS_READABLE>
ValueOperations MakeOperations() {
    ValueOperations made;
    made.Assign = [](void* value, const void* from) { *static_cast<V*>(value) = *static_cast<const V*>(from); };
    made.Remap = [](void* value, const CopyMap& copies) { RemapField(*static_cast<V*>(value), copies); };
    made.Visit = [](const void* value, ReferenceVisitor& visitor) {
        VisitField(*static_cast<const V*>(value), visitor);
    };
    if constexpr (IS_READABLE)
        made.Read = [](void* value, const XmlNode& node, LoadContext& context) {
            ReadField(*static_cast<V*>(value), node, context);
        };

    if constexpr (std::is_arithmetic_v<V>) {
        made.Channels = 1;
        made.GetNumbers = [](const void* value) {
            return Vector4(static_cast<float>(*static_cast<const V*>(value)), 0, 0, 0);
        };
        made.SetNumbers = [](void* value, Vector4 numbers) {
            *static_cast<V*>(value) = static_cast<V>(std::is_integral_v<V> ? Math::Round(numbers.x) : numbers.x);
        };
    } else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4> ||
                         std::is_same_v<V, Color> || std::is_same_v<V, Rect>) {
        // These are all plain rows of floats.
        constexpr int CHANNELS = sizeof(V) / sizeof(float);
        made.Channels = CHANNELS;
        made.GetNumbers = [](const void* value) {
            Vector4 numbers(0);
            for (int channel = 0; channel < CHANNELS; ++channel)
                numbers[channel] = static_cast<const float*>(value)[channel];
            return numbers;
        };
        made.SetNumbers = [](void* value, Vector4 numbers) {
            for (int channel = 0; channel < CHANNELS; ++channel)
                static_cast<float*>(value)[channel] = numbers[channel];
        };
    }
    return made;
}

template <class V, bool IS_READABLE>
const ValueOperations* OperationsOf() {
    static const ValueOperations operations = MakeOperations<V, IS_READABLE>();
    return &operations;
}

}

}
