#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "framework/presentation/touch/TouchEvent.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::UI::Scrollers {

/// An item placed in the scene: it holds the item's asset, and can be moved, scaled and turned.
class DroppedItem : public Component {
public:
    using Parameters = OrderedMap<std::string, std::string>;

    static void Describe(Fields<DroppedItem>& fields);

    std::shared_ptr<AudioClip> SfxTouchBegin;
    std::shared_ptr<AudioClip> SfxTouchEnd;

    const std::string& GetItemId() const { return ItemId; }
    TouchPriority GetTouchPriority() const { return _touchPriority; }
    void SetTouchPriority(TouchPriority priority) { _touchPriority = priority; }

    /// Destroys its own object, and gives false, when there is no such asset.
    bool LoadDropItem(const std::string& itemId);
    bool LoadDropItem(const std::string& itemId, const Parameters& parameters);
    virtual bool InitializeLoadedItem(Ref<SceneObject> loadedItem, const std::string& itemId = {});
    /// What a subclass keeps about the item, for `LoadParameters`.
    virtual Parameters GetParameters() const { return {}; }

protected:
    virtual void LoadParameters(const Parameters& /*parameters*/) {}

    std::string ItemId;

private:
    void CopyCollider(const SceneObject& loadedItem);

    TouchPriority _touchPriority = TouchPriority::High;
};

}
