/*
 * Builds an action from its XML element: the type and the item id are read as they stand, while
 * the moment must match a name in eActionTime.
 */
#include "game/recipe/model/RecipeAction.h"

#include "game/items/BakingEnums.h"
#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

RecipeAction::RecipeAction(const XmlNode& element) {
    RecipeXml::Read(element, "type", m_ActionType);
    RecipeXml::Read(element, "itemID", m_ItemId);
    // Without this attribute the member keeps its default, START.
    if (const XmlNode* time = element.FindAttribute("actionTime")) {
        const std::optional<eActionTime> parsed = ParseEnum<eActionTime>(BakingEnums::AssetNameToEnum(time->Text));
        if (!parsed) time->Fail(fmt::format("\"{}\" is not a moment of a step", time->Text));
        m_ActionTime = *parsed;
    }
}

}
