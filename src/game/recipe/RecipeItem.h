#pragma once

#include "framework/flow/FlowParameters.h"
#include "framework/foundation/patterns/SubjectObserver.h"

namespace Kelto::Baking {

class Shadow;
enum class InactivityAnimation;

/// Base of everything that a recipe puts on the counter. Observers get its `eItemState` when it has slid in or out.
class RecipeItem : public SubjectObserver {
public:
    enum class eItemState { INACTIVE, DISPLAYED, HIDDEN };
    using StateEventDelegate = Callback<>;

    static void Describe(Fields<RecipeItem>& fields);

    /// Each is called once, at the end of the next slide.
    StateEventDelegate m_DisplayStateDelegate;
    StateEventDelegate m_HiddenStateDelegate;

    const std::string& GetItemID() const { return m_ItemID; }
    void SetItemID(std::string id) { m_ItemID = std::move(id); }
    /// The item whose look this one takes.
    const std::string& GetCopyFromID() const { return m_CopyFromID; }
    void SetCopyFromID(std::string id) { m_CopyFromID = std::move(id); }
    Ref<SceneObject> GetDecorativeAnchor() const { return m_DecoratingAnchor; }
    void SetDecorativeAnchor(Ref<SceneObject> anchor) { m_DecoratingAnchor = anchor; }
    /// Receives the parameters of the play.
    virtual void SetCustomization(const FlowParameters& /*componentParameters*/) {}

    // Sliding in and out

    virtual void SetupRecipeItem(Vector3 displayPosition, Vector3 displayScale, bool displayFromLeftSide,
                                 bool shouldHideOnPrevious, bool shouldHideOnNext, bool shouldMove);
    eItemState GetItemState() const { return m_ItemState; }
    Vector3 GetDisplayPosition() const { return m_DisplayPosition; }
    void SetDisplayPosition(Vector3 position) { m_DisplayPosition = position; }
    Vector3 GetDisplayScale() const { return m_DisplayScale; }
    void SetDisplayScale(Vector3 scale) { m_DisplayScale = scale; }
    bool GetDisplayFromLeftSide() const { return m_DisplayedFromLeftSide; }
    void SetDisplayFromLeftSide(bool isFromLeft) { m_DisplayedFromLeftSide = isFromLeft; }
    void SetDisplaySFX(std::string path) { m_DisplaySFX = std::move(path); }
    bool ShouldHideOnPrevious() const { return m_ShouldHideOnPreviousStep; }
    bool ShouldHideOnNextStep() const { return m_ShouldHideOnNextStep; }
    bool ShouldMove() const { return m_ShouldMove; }
    bool GetMarkedAsHiding() const { return m_IsMarkedAsHiding; }
    void SetMarkedAsHiding(bool isHiding) { m_IsMarkedAsHiding = isHiding; }
    bool GetMoveToAnchorOnStart() const { return m_MoveToAnchorOnStart; }
    void SetMoveToAnchorOnStart(bool moves) { m_MoveToAnchorOnStart = moves; }
    virtual void OnStepChange() {}
    /// Nothing slides out until every leaving item agrees.
    virtual bool IsReadyToExit() { return true; }
    virtual void OnItemDisplayed();
    virtual void OnItemHidden();

    // The actions of recipe files

    virtual void Copy() {}
    virtual void Reset() {}
    virtual void UpdateState(int /*stateIndex*/) {}

    // The shadow and the idle prompt, where it has them

    Ref<Shadow> GetShadow() const { return m_Shadow; }
    virtual void ActivateShadow();
    virtual void DesactivateShadow();
    /// While the child holds the item, or it glides on from the child's hand, its shadow stays on the counter line.
    void HoldShadow(bool isHeld);
    virtual void EnableInactivityAnimation(InactivityAnimation inactivityAnimation);
    virtual void DisableInactivityAnimation();

    // Containers

    const Callback<>& GetMovedToContainerAction() const { return m_MovedToContainerAnchor; }
    void SetMovedToContainerAction(Callback<> action) { m_MovedToContainerAnchor = std::move(action); }
    const Callback<>& GetDragFromContainerAction() const { return m_DragFromContainerAction; }
    void SetDragFromContainerAction(Callback<> action) { m_DragFromContainerAction = std::move(action); }
    virtual void TriggerMoveToContainer() { m_MovedToContainerAnchor(); }
    virtual void TriggerDraggedFromContainer() { m_DragFromContainerAction(); }

protected:
    void WhenDestroyed() override;

    Ref<Shadow> m_Shadow;
    bool m_MoveToAnchorOnStart = false;
    Vector3 m_DisplayPosition{0};
    bool m_DisplayedFromLeftSide = true;
    std::string m_DisplaySFX;
    bool m_ShouldHideOnPreviousStep = true;
    bool m_ShouldHideOnNextStep = true;
    eItemState m_ItemState = eItemState::INACTIVE;
    bool m_IsMarkedAsHiding = false;
    bool m_ShouldMove = true;
    std::string m_ItemID;
    std::string m_CopyFromID;
    Ref<SceneObject> m_DecoratingAnchor;
    Vector3 m_DisplayScale{1};
    Callback<> m_MovedToContainerAnchor;
    Callback<> m_DragFromContainerAction;
};

}
