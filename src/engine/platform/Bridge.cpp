/*
 * Keeps one process-wide table of classes by name and makes objects from it, either through a
 * class's constructor method or, where there is none, as plain objects that carry just the class
 * name.
 */
#include "engine/platform/Bridge.h"

#include <fmt/format.h>

namespace Engine::Bridge {

namespace {

std::map<std::string, BridgeHandle, std::less<>> s_Classes;

}

BridgeHandle GetClass(std::string_view name) {
    if (BridgeHandle type = FindClass(name)) return type;
    throw BridgeError(fmt::format("The device has no class {}.", name));
}

BridgeHandle FindClass(std::string_view name) {
    const auto found = s_Classes.find(name);
    return found == s_Classes.end() ? nullptr : found->second;
}

BridgeHandle GetCurrentActivity() { return GetClass(PlayerClass)->Get<BridgeHandle>("currentActivity"); }

BridgeHandle Construct(std::string_view className, BridgeObject::Arguments arguments) {
    const BridgeHandle type = GetClass(className);
    // Arguments for a class without a constructor still go to Invoke, which throws a BridgeError
    // for the missing method.
    if (!type->HasMethod(Constructor) && arguments.empty())
        return std::make_shared<BridgeObject>(std::string(className));
    return type->Invoke(Constructor, arguments).As<BridgeHandle>();
}

BridgeObject& DefineClass(std::string_view name) {
    return *(s_Classes[std::string(name)] = std::make_shared<BridgeObject>(std::string(name)));
}

}
