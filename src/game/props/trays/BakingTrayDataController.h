#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

#include <map>
#include <memory>

namespace Engine {
class Material;
class Shader;
}

namespace Kelto::Sprites {
class KeltoSpriteAtlasData;
}

namespace Kelto::UI::Scrollers {
class ItemManager;
class ScrollData;
class ScrollDataItem;
class ScrollItemController;
class ScrollTouchController;
}

namespace Kelto::Baking {

class BakingStepScrollData;

/// Builds the scrolling list of a tray's selected tab from the step's tray description, and looks after its items:
/// their icons and clipping, their pulses and highlight, and scrolling to one of them.
class BakingTrayDataController : public Component {
public:
    static constexpr const char* SCROLL_DATA_FOLDER = "Tray/ScrollData/";
    static constexpr const char* SCROLL_DATA_ITEM_FOLDER = "Tray/ScrollDataItem/";
    static constexpr const char* ICON_FOLDER = "SpriteAtlases/Tray/Icons/";
    static constexpr const char* CLEAR_ITEM_ID = "Clear";

    static void Describe(Fields<BakingTrayDataController>& fields);

    Ref<UI::Scrollers::ScrollData> GetCurrentScrollData() const { return m_ScrollData; }
    Ref<UI::Scrollers::ScrollItemController> GetScrollItemController() const { return m_ScrollItemController; }
    int GetScrollDataIndex() const { return m_ScrollDataIndex; }
    int GetTabCount() const { return static_cast<int>(m_StepScrollDatas.size()); }

    virtual void SetScrollData(int index) { LoadScrollData(index); }
    /// Takes the current step's tabs and shows the first.
    virtual void InitTrayData(int initialTrayIndex);
    /// Clips the draggable items below the object to the tray, or, inactive, lets them be drawn anywhere.
    virtual void RefreshAssetClipping(Ref<SceneObject> parentObject, bool active);
    /// Clips every picture under `object` to the tray's ends, or lets them be drawn anywhere, as those of an item
    /// carried out of the tray.
    void ClipToTray(SceneObject& object, bool clipped) const;
    virtual void PulseRandomItem();
    virtual void PulseItem(const std::string& itemId, bool stopOthers);
    virtual void StopPulsingItems(bool forceStop, bool tapInput, Ref<SceneObject> container);
    virtual void HighlightItem(const std::string& itemId);
    virtual void SetTopItem(const std::string& itemId);
    virtual void LoadScrollData(int index);
    virtual void UnloadScrollData();
    virtual bool IsScrollDataVisible(Ref<UI::Scrollers::ScrollDataItem> item) const;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    virtual void LoadScrollItems(const BakingStepScrollData& tab);
    virtual void LoadDynamicScrollDataItems(const BakingStepScrollData& tab);
    virtual void LoadStaticScrollDataItems(const BakingStepScrollData& tab);
    virtual Ref<UI::Scrollers::ScrollDataItem> ScrollItemToScrollDataItem(const std::string& itemId,
                                                                          const BakingStepScrollData& tab);
    virtual void LoadClearItem(const BakingStepScrollData& tab);
    virtual void UpdateItem(Ref<UI::Scrollers::ScrollDataItem> item, Ref<Sprites::KeltoSpriteAtlasData> atlas);
    virtual Ref<Sprites::KeltoSpriteAtlasData> LoadIconAtlas(const std::string& suffix);
    void ClipMaterial(Material& material, bool clipped) const;

    Ref<UI::Scrollers::ScrollItemController> m_ScrollItemController;
    Ref<UI::Scrollers::ScrollTouchController> m_ScrollTouchController;
    std::shared_ptr<Shader> m_ClippingShader;
    int m_ScrollDataIndex = 0;
    Ref<UI::Scrollers::ScrollData> m_ScrollData;
    std::vector<std::shared_ptr<BakingStepScrollData>> m_StepScrollDatas;
    float m_DefaultTraySpacing = 0;
    Ref<UI::Scrollers::ItemManager> m_ItemManager;
};

/// The data controller on the game's tray templates.
class DoughvaleTrayDataController : public BakingTrayDataController {
public:
    static void Describe(Fields<DoughvaleTrayDataController>& /*fields*/) {}
};

}
