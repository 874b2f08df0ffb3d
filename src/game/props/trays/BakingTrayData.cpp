/*
 * Reads a tray's description from XML into a map of tabs keyed by name, which GetScrollData then
 * reads by position. Mistakes in the file are logged and loading goes on.
 */
#include "game/props/trays/BakingTrayData.h"

#include "engine/core/XmlNode.h"
#include "game/recipe/model/BakingStepScrollData.h"

namespace Kelto::Baking {

BakingTrayData::BakingTrayData(const XmlNode& element) { BakingTrayData::LoadTrayData(element); }

std::shared_ptr<BakingStepScrollData> BakingTrayData::GetScrollData(int index) const {
    if (index < 0 || index >= GetTabCount()) return nullptr;
    // The map sorts by name, so file order does not matter: tabs written as "b", "a" give "a" at
    // index 0.
    return std::next(m_ScrollDatas.begin(), index)->second;
}

void BakingTrayData::LoadTrayData(const XmlNode& element) {
    // Without the attribute, m_TrayPrefab keeps DEFAULT_TRAY.
    if (const auto prefab = element.GetAttribute("prefab")) m_TrayPrefab = *prefab;
    if (const auto tabs = element.GetAttribute("tabsPrefab")) m_TabsPrefab = *tabs;
    for (const XmlNode* scrollData : element.FindChildren("ScrollData"))
        LoadScrollData(*scrollData);
    if (m_ScrollDatas.empty()) Log::Error("The tray \"{}\" has no ScrollData: its list stays empty", m_TrayPrefab);
}

void BakingTrayData::LoadScrollData(const XmlNode& element) {
    auto scrollData = std::make_shared<BakingStepScrollData>(element);
    const std::string name = scrollData->GetID();
    // A repeated name is a mistake in the recipe file: the first tab of that name stays.
    if (!m_ScrollDatas.emplace(name, std::move(scrollData)).second)
        Log::Error("The tray \"{}\" has two ScrollData named \"{}\": the second is left out", m_TrayPrefab, name);
}

}
