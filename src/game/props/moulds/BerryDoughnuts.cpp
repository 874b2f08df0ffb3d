#include "game/props/moulds/BerryDoughnuts.h"

#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(BerryDoughnuts, Dessert);

const std::vector<Color>& BerryDoughnuts::GetDessertColors() const {
    // Reading the colours repaints the dessert, which the read-only accessor of every dessert has to allow.
    auto& self = const_cast<BerryDoughnuts&>(*this);
    self.UpdateDessertColor(m_DefaultColor);
    self.AddIcingColors();
    return m_DessertColors;
}

void BerryDoughnuts::AddIcingColors() {
    if (RecipeManager::IsInstanceNull() || !RecipeManager::Instance()->GetRecipe()) return;
    const std::vector<Color> icings =
        RecipeManager::Instance()->GetRecipe()->GetIcingColors(ICING_STEP_NICKNAME, ICING_SCROLL_DATA);
    m_DessertColors.insert(m_DessertColors.end(), icings.begin(), icings.end());
}

}
