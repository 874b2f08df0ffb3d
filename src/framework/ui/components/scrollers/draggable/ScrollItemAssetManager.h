#pragma once

#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto::UI::Scrollers {

/// Makes the object that stands for an item once it has been dropped.
class ScrollItemAssetManager : public SingletonComponent<ScrollItemAssetManager> {
public:
    using LoadedDropItemHandler = Callback<Ref<SceneObject>(const std::string& itemId)>;

    static void Describe(Fields<ScrollItemAssetManager>& fields);

    /// The folder of the templates, each named after its item's id.
    std::string PrefabPath;
    /// Otherwise the handlers are asked, and the last one's answer counts.
    bool UseDefaultLoadDropItem = true;

    void AddOnLoadedDropItem(LoadedDropItemHandler handler) { _onLoadedDropItem.push_back(std::move(handler)); }
    void RemoveOnLoadedDropItem(const LoadedDropItemHandler& handler) { std::erase(_onLoadedDropItem, handler); }
    virtual Ref<SceneObject> LoadDropItem(const std::string& itemId);

private:
    std::vector<LoadedDropItemHandler> _onLoadedDropItem;
};

}
