#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

#include <optional>

namespace Kelto::Baking {

class IBakingOrdersService;

/// Marks a part of a treat that is not eaten and that only the treat holds up, as a fruit pop's stick: once the last
/// bite is taken it fades away with the treat, and it comes back when the treat is put back whole.
class FadesWhenEaten : public Component {
public:
    static void Describe(Fields<FadesWhenEaten>&) {}
};

/// Marks a part of a treat that is not eaten and that the treat holds up, as a fruit pop's stick that it stands on a
/// plate: once the last bite is taken it falls over and lies at its resting place, on what the treat stood on, and it
/// stands again when the treat is put back whole.
class LiesDownWhenEaten : public Component {
public:
    static constexpr float FALL_TIME = 0.35f;

    static void Describe(Fields<LiesDownWhenEaten>& fields);

    Ref<SceneObject> GetRestingPlace() const { return m_RestingPlace; }
    bool IsLyingDown() const { return m_Standing.has_value(); }

    void LieDown();
    void StandUp();

protected:
    void WhenDestroyed() override;

private:
    struct Pose {
        Vector3 Position;
        Vector3 Angles;
    };

    Ref<SceneObject> m_RestingPlace;
    /// Where it stood, while it lies.
    std::optional<Pose> m_Standing;
};

/// Marks an edible decoration that lies on a treat, as a fruit, a sweet or a sugar figure: it is bitten with the treat,
/// and once the bites have taken most of it, or much of what held it up under its foot, the rest of it goes with them
/// and the treat that it lay on shows there.
class EdibleDecoration : public Component {
public:
    static void Describe(Fields<EdibleDecoration>&) {}
};

/// What the game's eating and drinking screens share.
namespace EatingScreenParts {

/// The customer of the active order, under the anchor; none without an order or a puppet of that customer.
Ref<SceneObject> LoadCustomerPuppet(const std::shared_ptr<IBakingOrdersService>& orders, Ref<SceneObject> anchor,
                                    const std::string& idleAnimation, std::string_view offsetName, Vector3 offset);
/// The last step leads only onwards: the pause panel loses its way home, and the back key its action.
void HidePausePanelHome();
/// While the screen leaves, the pause panel's home button cannot be pressed.
void DisablePausePanelHome();
/// Shows the tap hint over the dessert and starts its motion.
void ShowTapHint(const Ref<SceneObject>& hint);
/// Covers the screen in black from its middle, then calls back.
void CoverScreen(Callback<> covered);
/// The outro's lines are over and no transition runs, so the screen may cover itself.
bool CanCoverAfterOutro(bool playingOutroVOs);
/// A screen that leaves covered uncovers what follows it, which knows nothing of the covering.
void UncoverOnLeaving(bool& hasCoveredScreen);

}

}
