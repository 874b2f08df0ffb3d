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
    /// Each cupcake, in the order of its paper cup: the cup, and the treats laid on that cupcake, a treat drawn behind
    /// the front row being of the cupcake at the back under it, whatever it reaches over in front. Each bite takes
    /// only of the cupcake that it bites, and of what lies on it.
    std::vector<std::vector<Ref<Renderer>>> GetHeldParts() const override;
    /// Which cupcake a treat laid on the tin lies on, by the order of the paper cups: the nearest one of the row that
    /// it is drawn in. None without cups.
    std::optional<size_t> FindCupcakeOf(const SceneObject& treat) const;

protected:
    void WhenDestroyed() override;

private:
    std::vector<Ref<KeltoSprite>> m_PaperCups;
};

}
