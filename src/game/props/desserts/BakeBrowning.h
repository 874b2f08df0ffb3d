#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class BakedDessert;

/// Browns a batter as it bakes in the dial oven: its baked pictures, drawn over the raw ones, show as far as the
/// dessert has baked, from hidden before baking to opaque once it is done.
class BakeBrowning : public Component {
public:
    static void Describe(Fields<BakeBrowning>& fields);

    void Apply();

protected:
    void WhenEnabled() override { Apply(); }
    void EachFrame() override { Apply(); }

private:
    Ref<BakedDessert> m_Dessert;
    std::vector<Ref<KeltoSprite>> m_Baked;
};

}
