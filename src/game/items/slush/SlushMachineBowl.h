#pragma once

#include "game/items/bowls/Bowl.h"

namespace Kelto::Baking {

/// The slush machine as it stands in the slush steps: it holds a row of glasses and works on one after another.
class SlushMachineBowl : public Bowl {
public:
    static void Describe(Fields<SlushMachineBowl>& fields);

    bool IsReadyToExit() override { return true; }
    /// On to the next glass, back to the first after the last; ingredients land in the new one.
    void IncrementBowlIndex();

    Ref<Bowl> GetSlushBowl() const;
    const std::vector<Ref<Bowl>>& GetAllSlushBowls() const { return m_SlushBowls; }
    int GetSlushBowlIndex() const { return m_SlushBowlIndex; }
    /// From the current glass to the machine, in the world.
    Vector3 GetContainerOffset() const;

protected:
    void WhenCreated() override;

private:
    void TakeGlassAnchor();

    std::vector<Ref<Bowl>> m_SlushBowls;
    int m_SlushBowlIndex = 0;
};

/// One flavour bowl on the slush machine. It takes one flavour of the recipe, not all its liquid, so it shows full
/// once it holds its own share rather than the whole recipe's.
class SlushFlavourBowl : public Bowl {
public:
    static void Describe(Fields<SlushFlavourBowl>& fields);

    float GetRatio(eIngredientCategory category) const override;

private:
    /// Millilitres that fill the bowl.
    float m_FullQuantity = 0;
};

}
