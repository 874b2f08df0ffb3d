/*
 * Joins a dessert to its spoon places: starting shows and empties them, and destruction forgets
 * them after the base's cleanup.
 */
#include "game/props/desserts/ToppedDessert.h"

#include "engine/physics/BoxCollider.h"

namespace Kelto::Baking {

REGISTER_TYPE(ToppedDessert, Dessert);

void ToppedDessert::Describe(Fields<ToppedDessert>& fields) {
    fields.Optional("anchors", &ToppedDessert::m_Anchors);
    fields.Optional("draggingZone", &ToppedDessert::m_Surface);
}

void ToppedDessert::WhenDestroyed() {
    Dessert::WhenDestroyed();
    ForgetPlaces();
    m_Surface = nullptr;
}

void ToppedDessert::UpdateDessertColor(Color color) {
    Dessert::UpdateDessertColor(color);
    // Added after the base's update, so that the crumbs' colour ends the list.
    m_DessertColors.push_back(m_CrumbsColor);
}

void ToppedDessert::Init() {
    ShowPlaces();
    EmptyPlaces();
}

}
