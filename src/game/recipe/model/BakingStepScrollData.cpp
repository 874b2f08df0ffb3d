#include "game/recipe/model/BakingStepScrollData.h"

#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

void BakingStepScrollData::LoadScrollData(const XmlNode& element) {
    LoadScrollAttributes(element);
    LoadScrollItems(element.FindChildren("ScrollItem"));
}

void BakingStepScrollData::LoadScrollAttributes(const XmlNode& element) {
    RecipeXml::Read(element, "name", m_ID);
    RecipeXml::Read(element, "useClearItem", m_UseClearItem);
    RecipeXml::Read(element, "clearItemPrefab", m_ClearItemPrefab);
    RecipeXml::Read(element, "itemPrefab", m_ScrollItemPrefab);
    RecipeXml::Read(element, "scrollDataPrefab", m_ScrollDataPrefab);
    RecipeXml::Read(element, "spriteAtlas", m_IconAtlasPath);
    RecipeXml::Read(element, "spacing", m_Spacing);
    RecipeXml::Read(element, "height", m_Height);
    RecipeXml::Read(element, "centered", m_CenteredTrayItems);
    RecipeXml::Read(element, "highlightSelected", m_HighlightSelectedItem);
    RecipeXml::Read(element, "loadFromItemsAddedInStep", m_LoadScrollDataFromItemsAddedInStep);
}

void BakingStepScrollData::LoadScrollItems(const std::vector<const XmlNode*>& list) {
    for (const XmlNode* item : list)
        if (const XmlNode* name = item->FindAttribute("name")) m_Items.push_back({name->Text});
}

}
