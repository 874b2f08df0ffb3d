#pragma once

#include "game/props/desserts/Dessert.h"

namespace Kelto::Baking {

class CupcakesBowl;

/// The cupcakes of a tray of paper cups. Besides the batter's colour, a copy takes the designs of the paper cups that
/// the child put into the recipe's cupcake tray, place by place.
class BakedCupcakes : public Dessert {
public:
    static void Describe(Fields<BakedCupcakes>& fields);

    void Copy() override;
    /// One paper cup design for each cupcake, in the tray's order of places.
    void CopyPaperCups(const CupcakesBowl& tray);

    const std::vector<Ref<KeltoSprite>>& GetPaperCups() const { return m_PaperCups; }
    /// The paper cups, which stand in the tin's hollows: a bite takes of a cup only what it bites, and what is left of
    /// a cupcake stands while it reaches into its cup.
    std::vector<Ref<Renderer>> GetHolders() const override;

protected:
    void WhenDestroyed() override;

private:
    std::vector<Ref<KeltoSprite>> m_PaperCups;
};

}
