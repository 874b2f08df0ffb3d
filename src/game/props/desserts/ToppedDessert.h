#pragma once

#include "game/items/cupcakes/SpoonTransferAnchor.h"
#include "game/props/desserts/Dessert.h"

namespace Kelto::Baking {

/// A dessert with places on top that a spoon fills, a spoonful each, such as a tart that takes the cut fruit on its
/// cream. What is spooned on stays for the rest of the recipe; each time the spooning starts again the places are
/// emptied, so that going back to it lets the child spoon anew.
class ToppedDessert : public Dessert, public SpoonPlaces {
public:
    static void Describe(Fields<ToppedDessert>& fields);

    void Init() override;
    /// Its colours are those of what is spooned into it, then its crumbs' colour, that of the shell round it: a bite
    /// into a tart throws crumbs of its pastry as well as of its cream.
    void UpdateDessertColor(Color color) override;

protected:
    void WhenDestroyed() override;
};

}
