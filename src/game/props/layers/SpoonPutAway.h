#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// A layer place of a dessert that keeps no spoon, such as a cake's filling: the spoon that poured the sauce rests
/// there while its pour ends, and is put away as soon as the recipe has moved on from the pouring step.
class SpoonPutAway : public Component {
public:
    static void Describe(Fields<SpoonPutAway>&) {}

    /// Switches off every spoon below it unless a sauce is being poured.
    void PutAway();

protected:
    void EachFrame() override { PutAway(); }
};

}
