#include "engine/reflection/Described.h"

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "engine/reflection/TypeInfo.h"

namespace Engine {

const TypeInfo& Described::GetType() const {
    const TypeInfo* type = TypeInfo::Find(typeid(*this));
    if (!type) throw InvalidOperationError(GetFullTypeName() + " has no REGISTER_TYPE");
    return *type;
}

std::string Described::GetTypeName() const { return SimpleTypeName(typeid(*this)); }
std::string Described::GetFullTypeName() const { return FullTypeName(typeid(*this)); }

bool Described::CallMethod(std::string_view name, std::string_view argument) {
    const MethodInfo* method = GetType().GetFields().FindMethod(name);
    if (method) method->Call(*this, argument);
    return method != nullptr;
}

}
