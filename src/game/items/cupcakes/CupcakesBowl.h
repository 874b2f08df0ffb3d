#pragma once

#include "game/items/bowls/Bowl.h"

#include <functional>

namespace Kelto::Baking {

class FinalAnchor;
class PaperCupIngredientObject;
class Volume;

/// The cupcake tray: a bowl with one cup place per cupcake. A paper cup settles into a free place, and each cup
/// holds its own share of the batter, filled one after another when a bowl is poured into the tray.
class CupcakesBowl : public Bowl {
public:
    static void Describe(Fields<CupcakesBowl>& fields);

    void SetIsTransfering(bool isTransfering) override;
    /// Poured batter is one mixture: the cups fill in turn by the share of the whole recipe that the tray holds.
    void UpdateAverageTint() override;

    /// The free place under the cup, which it then holds; none when the cup has a place already or none lies under it.
    Ref<SceneObject> FindAnchorForPaperCup(Ref<PaperCupIngredientObject> paperCup);
    /// The same for a cup that is to go to a place under that point.
    Ref<SceneObject> FindAnchorForPaperCup(Ref<PaperCupIngredientObject> paperCup, Vector2 point);
    /// The first free place, which the cup then holds, wherever the cup is; none when the cup has a place already or
    /// every place is taken.
    Ref<SceneObject> FindFirstFreeAnchorForPaperCup(Ref<PaperCupIngredientObject> paperCup);
    /// Every paper cup in the tray goes, and every place is free again.
    void RemovePaperCups();

    const std::vector<Ref<Volume>>& GetMixtureVolumes() const { return m_MixtureVolume; }
    const std::vector<Ref<FinalAnchor>>& GetFinalAnchors() const { return m_FinalAnchors; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    /// The first free place that `fits` takes, which the cup then holds.
    Ref<SceneObject> TakeAnchorForPaperCup(const Ref<PaperCupIngredientObject>& paperCup,
                                           const std::function<bool(const Bounds&)>& fits);

    std::vector<Ref<Volume>> m_MixtureVolume;
    std::vector<Ref<FinalAnchor>> m_FinalAnchors;
};

}
