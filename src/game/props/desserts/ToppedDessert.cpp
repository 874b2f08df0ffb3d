#include "game/props/desserts/ToppedDessert.h"

namespace Kelto::Baking {

REGISTER_TYPE(ToppedDessert, Dessert);

void ToppedDessert::Describe(Fields<ToppedDessert>& fields) { fields.Optional("anchors", &ToppedDessert::m_Anchors); }

void ToppedDessert::WhenDestroyed() {
    Dessert::WhenDestroyed();
    ForgetPlaces();
}

void ToppedDessert::Init() {
    ShowPlaces();
    EmptyPlaces();
}

}
