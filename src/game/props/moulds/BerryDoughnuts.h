#pragma once

#include "game/props/desserts/Dessert.h"

namespace Kelto::Baking {

/// The doughnut dessert: its colours are its own default colour followed by the icings that the child chose.
class BerryDoughnuts : public Dessert {
public:
    static constexpr const char* ICING_STEP_NICKNAME = "IcingStep";
    static constexpr const char* ICING_SCROLL_DATA = "IcingScrollData";

    static void Describe(Fields<BerryDoughnuts>& /*fields*/) {}

    /// Rebuilt at every read, so that a second read does not repeat the icings.
    const std::vector<Color>& GetDessertColors() const override;
    void AddIcingColors();
};

}
