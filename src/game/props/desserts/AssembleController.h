#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"

namespace Engine {
class AudioClip;
class Tween;
}

namespace Kelto::Baking {

class BakingTouchableObject;
class HintAnimation;
class Shadow;

/// A place on a dessert where the child puts the top layer onto the rest, by a swipe or a drag toward it. A swiped
/// layer glides onto its assembled anchor; a dragged one follows the finger along its way there, or glides the rest of
/// the way once let go; then the controller reports `ASSEMBLED`. Dragged, the controller sits on the layer that it
/// moves. A layer that waits beside the dessert, rather than above or below it, has a lifted anchor over its place:
/// its way goes there, drawn as deep as where it waits, so that it passes behind the dessert, and from there it is
/// set down in front, as deep as its place.
class AssembleController : public SubjectObserver {
public:
    enum class eMoveDirection { UP, DOWN };
    enum class eMoveType { DRAG, SWIPE };
    enum class eAssemblingEvent { ASSEMBLING, ASSEMBLED };

    /// How much longer than the piece's smallest half-size a swipe must be.
    static constexpr float MOVE_DISTANCE_THRESHOLD = 10;
    /// World units per second.
    static constexpr float MOVEMENT_SPEED = 200;
    static constexpr float INACTIVITY_HINT_DEPTH_OFFSET = -1;
    /// How far, in world units, a waiting layer dips toward its place under a finger that lands on it, and how long
    /// it takes to spring back.
    static constexpr float TOUCH_NUDGE = 16;
    static constexpr float TOUCH_NUDGE_SECONDS = 0.4f;

    static void Describe(Fields<AssembleController>& fields);

    Ref<SceneObject> GetAssembledAnchor() const { return m_TopLayerAssembledAnchor; }
    /// Where a drag takes the layer before it goes on by itself: the lifted anchor, or else the assembled one.
    Vector3 GetWayEnd() const;
    Ref<SceneObject> GetTopLayer() const { return m_TopLayer; }
    Ref<Shadow> GetWaitingShadow() const { return m_WaitingShadow; }
    const std::string& GetAssemblingType() const { return m_AssemblingType; }
    bool IsAssembled() const { return m_IsAssembled; }
    bool IsAssembling() const { return m_IsAssembling; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    /// The layer goes back to where it waits, and the child can assemble again.
    virtual void Reset();
    virtual void StartHintAnimation();
    /// Tells that the layer is on its way; a swiped layer then glides into place, a dragged one follows the finger.
    virtual void StartAssembling();
    virtual void OnAssemblingCompleted();
    virtual void OnAssemblingUpdate() {}
    virtual void OnTouchBegan(Vector3 position);
    virtual void OnTouchEnded(Vector3 position);
    virtual void OnTouchMoved(Vector3 position);
    virtual void SetPositionY(float y);
    virtual void StopHintAnimation();
    virtual void SetTopLayerActive(bool active);

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override { StopHintAnimation(); }
    /// The top layer glides from where it is onto its assembled anchor, by way of the lifted one when it has one.
    void GlideIntoPlace();
    Tween GlideTo(Vector3 position);
    /// Let go, or near enough its place: the layer glides on into it.
    void GoOnByItself();
    /// From over its place, the layer comes in front of the dessert and goes down onto it.
    void SetDown();
    void NudgeTowardPlace();
    /// Where on its way, from 0 where it waits to 1 at the way's end, a layer held at `point` is.
    float FindWayShare(Vector2 point) const;

    Ref<SceneObject> m_TopLayer;
    Ref<SceneObject> m_TopLayerSeparatedAnchor;
    Ref<SceneObject> m_TopLayerAssembledAnchor;
    Ref<SceneObject> m_TopLayerLiftedAnchor;
    Ref<BakingTouchableObject> m_TouchableObject;
    eMoveDirection m_MoveDirection = eMoveDirection::DOWN;
    eMoveType m_MoveType = eMoveType::SWIPE;
    Ref<HintAnimation> m_HintAnimation;
    std::shared_ptr<AudioClip> m_AssemblingCompleteSFX;
    std::shared_ptr<AudioClip> m_TouchBeganSFX;
    /// A layer that waits on the counter casts this shadow there, which fades once the layer is taken up.
    Ref<Shadow> m_WaitingShadow;
    float m_DragSnapThreshold = 0;
    Vector3 m_LastTouchedPosition{0};
    /// Where the dragged layer stays from the finger.
    Vector2 m_DragGrip{0};
    bool m_IsAssembled = false;
    /// Let go, or near enough its place: it goes on by itself, and no finger moves it any more.
    bool m_IsGoingOn = false;
    bool m_IsAssembling = false;
    std::string m_AssemblingType;
    bool m_StartHintOnEnable = true;
    float m_MinDessertPartExtents = 0;
    Vector3 m_DessertPartExtents{0};
};

/// The first form of the assembly, kept for the templates that still carry it: it takes no part in a step.
class Assemblable : public SubjectObserver {
public:
    enum class eMoveDirection { UP, DOWN };

    static constexpr float MOVE_DISTANCE_THRESHOLD = 10;

    static void Describe(Fields<Assemblable>& fields);

    void OnNotify(Ref<ISubject> /*subject*/, const std::any& /*args*/) override {}
    virtual void Reset() {}
    virtual void OnTouchBegan(Vector3 /*position*/) {}
    virtual void OnTouchEnded(Vector3 /*position*/) {}

protected:
    void WhenStarted() override {}

private:
    Ref<BakingTouchableObject> m_touchableObject;
    eMoveDirection m_MoveDirection = eMoveDirection::DOWN;
    Vector3 m_LastTouchedPosition{0};
    [[maybe_unused]] bool m_IsAssembling = false;
    [[maybe_unused]] float m_MinDessertPartExtents = 0;
    Vector3 m_DessertPartExtents{0};
};

ENUM_NAMES(AssembleController::eMoveDirection, UP, DOWN)
ENUM_NAMES(Assemblable::eMoveDirection, UP, DOWN)
ENUM_NAMES(AssembleController::eMoveType, DRAG, SWIPE)
ENUM_NAMES(AssembleController::eAssemblingEvent, ASSEMBLING, ASSEMBLED)

}
