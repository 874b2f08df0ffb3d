#include "game/items/cupcakes/TransferPlate.h"

namespace Kelto::Baking {

REGISTER_TYPE(TransferPlate, RecipeItem);

void TransferPlate::Describe(Fields<TransferPlate>& fields) { fields.Optional("anchors", &TransferPlate::m_Anchors); }

void TransferPlate::WhenDestroyed() {
    RecipeItem::WhenDestroyed();
    ForgetPlaces();
}

void TransferPlate::Init() { ShowPlaces(); }

}
