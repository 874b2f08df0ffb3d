/*
 * Describes one thing that a step does to an item and the moment at which it happens. The
 * constructor fills it from an XML element; the type and the item id can be replaced later, the
 * moment cannot.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// Something that a step does to one of the recipe's items, at a fixed moment.
class RecipeAction {
public:
    enum class eActionTime { START, END, DESTROY, DISPLAY_COMPLETED };

    // The type is kept as free text, and the constructor does not compare it with these keys.
    static constexpr const char* ACTION_COPY_KEY = "Copy";
    static constexpr const char* ACTION_RESET_KEY = "Reset";
    static constexpr const char* ACTION_UPDATE_STATE_KEY = "UpdateState";
    static constexpr const char* ACTION_DESTROY_KEY = "Destroy";

    explicit RecipeAction(const XmlNode& element);

    const std::string& GetActionType() const { return m_ActionType; }
    void SetActionType(std::string type) { m_ActionType = std::move(type); }
    const std::string& GetItemID() const { return m_ItemId; }
    void SetItemID(std::string id) { m_ItemId = std::move(id); }
    eActionTime GetActionTime() const { return m_ActionTime; }

private:
    std::string m_ActionType;
    std::string m_ItemId;
    eActionTime m_ActionTime = eActionTime::START;
};

ENUM_NAMES(RecipeAction::eActionTime, START, END, DESTROY, DISPLAY_COMPLETED)

}
