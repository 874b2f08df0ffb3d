#pragma once

#include "framework/foundation/extensions/ObjectExtensions.h"

/// For modules that put templates into the scene. `T` is `SceneObject` or a component.
namespace Kelto::InitializerUtility {

/// A copy of the resource, which may also be an asset; empty when there is none.
template <class T>
Resource<T> CreateResourceInstance(std::string_view path) {
    const Resource<T> resource = path.empty() ? nullptr : Resources::Load<T>(path);
    if constexpr (std::is_base_of_v<Asset, T>)
        return Asset::Copy(resource);
    else
        return resource ? Engine::Instantiate(resource) : nullptr;
}

/// Empty entries are left out.
template <class T>
std::vector<Ref<T>> Instantiate(const std::vector<Ref<T>>& targets) {
    std::vector<Ref<T>> copies;
    for (const Ref<T>& target : targets)
        if (target) copies.push_back(Engine::Instantiate(target));
    return copies;
}

template <class T>
void KeepAcrossSceneLoads(const std::vector<Ref<T>>& targets) {
    for (const Ref<T>& target : targets)
        if (target) ObjectExtensions::GetSceneObject(*target).KeepAcrossScenes();
}

}
