/*
 * Resolves calls and field reads by name at run time. An object's own methods come first, then
 * those of the class registered under its name; fields are looked up on the object alone.
 */
#include "engine/platform/BridgeObject.h"

#include "engine/platform/Bridge.h"

#include <fmt/format.h>

namespace Engine {

BridgeValue BridgeObject::Invoke(std::string_view method, Arguments arguments) {
    if (const auto found = m_Methods.find(method); found != m_Methods.end()) {
        // The method may replace itself, or drop the last handle to this object.
        const BridgeHandle self = shared_from_this();
        try {
            return Method(found->second)(arguments);
        } catch (const BridgeError& error) {
            // A failure in a nested call gains a prefix at each level, so the message reads from
            // the outermost call inwards.
            throw BridgeError(fmt::format("{}.{}: {}", m_ClassName, method, error.what()));
        }
    }
    const BridgeHandle type = Bridge::FindClass(m_ClassName);
    // A class finds itself here; the comparison keeps it from calling itself without end.
    if (type && type.get() != this) return type->Invoke(method, arguments);
    throw BridgeError(fmt::format("{} has no method {}.", m_ClassName, method));
}

void BridgeObject::Set(std::string_view field, BridgeValue value) {
    DefineField(field, [stored = std::move(value)] { return stored; });
}

void BridgeObject::DefineField(std::string_view field, std::function<BridgeValue()> read) {
    m_Fields[std::string(field)] = std::move(read);
}

BridgeValue BridgeObject::ReadField(std::string_view field) const {
    const auto found = m_Fields.find(field);
    if (found == m_Fields.end()) throw BridgeError(fmt::format("{} has no field {}.", m_ClassName, field));
    return found->second();
}

}
