/*
 * Joins the spoon places to a recipe item: the described fields supply the list and surface, Init
 * shows the places, and destruction releases them.
 */
#include "game/items/cupcakes/TransferPlate.h"

#include "engine/physics/BoxCollider.h"

namespace Kelto::Baking {

REGISTER_TYPE(TransferPlate, RecipeItem);

void TransferPlate::Describe(Fields<TransferPlate>& fields) {
    fields.Optional("anchors", &TransferPlate::m_Anchors);
    fields.Optional("surface", &TransferPlate::m_Surface);
}

void TransferPlate::WhenDestroyed() {
    RecipeItem::WhenDestroyed();
    ForgetPlaces();
}

void TransferPlate::Init() { ShowPlaces(); }

}
