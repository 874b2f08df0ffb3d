#pragma once

#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class Collider;
}

namespace Kelto::Baking {

class BakingFlash;
class DoughvaleHoldHint;
class HintAnimation;
class Oven;
class PushButtonApplianceTool;

/// The child bakes the dessert in a push-button oven. Its own data is only the common step data: the dessert is the
/// step's component tagged "TargetItem", and the appliances block offers the ovens.
class BakeRecipeStep : public RecipeStep {};

/// Fits a dessert into an appliance's room: when its dragging zone is wider or higher than `threshold` of the room,
/// it shrinks to that, and then sits on the room's floor. The oven takes the smaller of the two factors;
/// `widthFirst` takes the width's when both overflow, as the freezer does. Nothing happens to a dessert without a
/// "DraggingZone".
void FitDessertInto(SceneObject& dessert, const Collider& room, float threshold, bool widthFirst);
/// Sets a dessert down on a floor at the height `floor`, in world units, as a tin on the oven's rack: its child "Foot",
/// where a picture that draws its own soft shadow under it stands, rests there; without one, the foot of what it
/// draws, its shadow left out. A dessert that draws nothing stays where it is.
void SetDessertOnFloor(SceneObject& dessert, float floor);
/// Puts a holding hand on an appliance's button, its finger down for as long as a press from the meter's level now
/// takes to reach the middle of the green band, so that a child who holds as long as the hand succeeds.
void AimHoldHint(DoughvaleHoldHint& hint, Ref<PushButtonApplianceTool> appliance);

/// Puts the dessert into the chosen oven, relays the oven's taps and outcome to the step's listener, resets the oven
/// behind a flash a second after a failure, and goes on as soon as the oven reports its successful end. A hand shows
/// the button until the child first presses it, and again after each reset; an oven that bakes while its button is
/// held shows a hand that holds it down as long as the bake takes, and shows it again whenever its meter has emptied.
class BakeStepView : public RecipeStepView<BakeRecipeStep> {
public:
    static constexpr const char* EVENT_OVEN_HEATING = "OVEN_HEATING";
    static constexpr const char* EVENT_OVEN_TAP = "OVEN_TAP";
    static constexpr const char* EVENT_OVEN_SUCCESS = "OVEN_SUCCESS";
    static constexpr const char* EVENT_OVEN_FAIL = "OVEN_FAIL";
    static constexpr float WAIT_TIME_BEFORE_SHOWING_RESET_BUTTON = 1.0f;
    static constexpr float DESSERT_RESCALING_THRESHOLD = 0.9f;
    static constexpr const char* ITEM_TAG = "TargetItem";
    static constexpr const char* DRAGGING_ZONE_NAME = "DraggingZone";
    static constexpr const char* FOOT_NAME = "Foot";

    static void Describe(Fields<BakeStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    Ref<Oven> GetSelectedOven() const { return m_SelectedAppliance; }
    Ref<RecipeItem> GetDessert() const { return m_Dessert; }
    float GetResetTimer() const { return m_ResetTimer; }

protected:
    void WhenDestroyed() override;
    void EachFrame() override;

    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void Reset() override;
    void OnHideCompleted() override;
    void ReplaceAppliance(Ref<ApplianceTool> appliance) override;
    void OnStepStarted() override;

    virtual void LoadDessert();
    virtual void RescaleDessert();
    virtual void StartReset();
    virtual void OnFail();
    virtual void OnSuccess();
    /// The hand that fits the chosen oven: held down, for an oven that bakes while held, else tapping.
    Ref<HintAnimation> GetButtonHint() const;
    void StartButtonHint();
    void StopButtonHints();

    Ref<Oven> m_SelectedAppliance;
    Ref<BakingFlash> m_FlashAnimation;
    Ref<HintAnimation> m_TapHint;
    Ref<DoughvaleHoldHint> m_HoldHint;
    Ref<RecipeItem> m_Dessert;
    float m_ResetTimer = 0;
    bool m_FailEventSent = false;
};

}
