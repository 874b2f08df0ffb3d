#pragma once

#include "game/items/cupcakes/TransferPlate.h"
#include "game/props/desserts/Dessert.h"

namespace Engine {
class ClipPlayer;
}

namespace Kelto::Baking {

/// The doughnut mould: a plate whose cavities the batter is spooned into, and whose dough rises in the oven in step
/// with the bake timer.
class DonutMold : public TransferPlate, public IBakingItem {
public:
    static void Describe(Fields<DonutMold>& fields);

    const std::vector<Ref<ClipPlayer>>& GetRisingAnimations() const { return m_RisingAnimations; }

    void OnBaked() override {}
    void OnBaking(float ratio) override;
    void Reset() override { TransferPlate::Reset(); }
    Vector3 ScaleInOven() override { return m_ScaleInOven; }

protected:
    void WhenCreated() override;

private:
    Vector3 m_ScaleInOven{1};
    std::vector<Ref<ClipPlayer>> m_RisingAnimations;
    std::string m_RisingAnimationName;
};

}
