#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// Paints a batter that is not a bowl of its own, such as a spoonful or the batter spooned into a mould, in the colour
/// of the recipe's bowl it came from, for as long as it shows. Without that bowl the pictures keep the last colour they
/// had.
class BatterTint : public Component {
public:
    static void Describe(Fields<BatterTint>& fields);

    void Apply();

protected:
    void WhenEnabled() override { Apply(); }
    /// It may wait in the kitchen from before the batter is mixed, so it follows the bowl while it shows.
    void EachFrame() override { Apply(); }

private:
    std::string m_BowlID;
    std::vector<Ref<KeltoSprite>> m_Sprites;
    float m_LightenAmount = 0.2f;
    float m_DarkenAmount = 0.25f;
};

}
