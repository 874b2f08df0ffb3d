/*
 * Records pairs of component types at start-up and reports which companion types an object still
 * lacks.
 */
#include "engine/resources/Companions.h"

#include "engine/reflection/TypeInfo.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace {

// A function-local static exists by its first use, so registrations during static initialisation
// can run in any order across source files.
std::vector<std::pair<std::type_index, std::type_index>>& GetCompanionPairs() {
    static std::vector<std::pair<std::type_index, std::type_index>> pairs;
    return pairs;
}

}

bool Companions::Register(std::type_index type, std::type_index companion) {
    GetCompanionPairs().emplace_back(type, companion);
    return true;
}

std::vector<const TypeInfo*> Companions::FindMissing(const SceneObject& object) {
    const std::vector<Ref<Component>> components = object.GetComponents<Component>();
    const auto has = [&](std::type_index type) {
        return std::ranges::any_of(components, [&](const auto& other) { return other->GetType().IsKindOf(type); });
    };
    std::vector<const TypeInfo*> missing;
    // Subclasses count on both sides; two types sharing an absent companion list it twice.
    for (const auto& [type, companion] : GetCompanionPairs())
        if (has(type) && !has(companion)) missing.push_back(TypeInfo::Find(companion));
    return missing;
}

}
