#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// One tab of a step's tray: its templates, its items and their layout.
class BakingStepScrollData {
public:
    struct sScrollItem {
        std::string m_ItemId;
    };

    BakingStepScrollData() = default;
    explicit BakingStepScrollData(const XmlNode& element) { LoadScrollData(element); }

    const std::string& GetID() const { return m_ID; }
    bool GetUseClearItem() const { return m_UseClearItem; }
    const std::string& GetClearItemPrefab() const { return m_ClearItemPrefab; }
    const std::string& GetScrollItemPrefab() const { return m_ScrollItemPrefab; }
    const std::string& GetScrollDataPrefab() const { return m_ScrollDataPrefab; }
    const std::string& GetIconAtlasPath() const { return m_IconAtlasPath; }
    float GetSpacing() const { return m_Spacing; }
    float GetHeight() const { return m_Height; }
    bool GetCenteredTrayItems() const { return m_CenteredTrayItems; }
    bool GetHightlightSelectedItem() const { return m_HighlightSelectedItem; }
    const std::string& GetLoadScrollDataFromItemsAddedInStep() const { return m_LoadScrollDataFromItemsAddedInStep; }
    const std::vector<sScrollItem>& GetScrollItems() const { return m_Items; }

private:
    void LoadScrollData(const XmlNode& element);
    void LoadScrollAttributes(const XmlNode& element);
    void LoadScrollItems(const std::vector<const XmlNode*>& list);

    std::string m_ID;
    bool m_UseClearItem = false;
    std::string m_ClearItemPrefab = "DefaultClear";
    std::string m_ScrollItemPrefab = "DefaultScrollDataItem";
    std::string m_ScrollDataPrefab = "DefaultScrollData";
    std::string m_IconAtlasPath;
    float m_Spacing = 120;
    float m_Height = 0;
    bool m_CenteredTrayItems = true;
    bool m_HighlightSelectedItem = false;
    std::string m_LoadScrollDataFromItemsAddedInStep;
    std::vector<sScrollItem> m_Items;
};

}
