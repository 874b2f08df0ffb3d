#pragma once

#include "engine/animation/WrapMode.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/time/Timer.h"
#include "framework/presentation/animation/AnimationParameters.h"
#include "game/menu/transitions/CircleTransitionManager.h"
#include "game/presentation/hints/HintAnimation.h"

#include <functional>
#include <optional>

namespace Engine {
class BoxCollider;
}
namespace Kelto::Animations {
class KeltoAnimator;
}
namespace Kelto::Sprites {
class KeltoSprite;
}
namespace Kelto::UI::Components {
class UIButton;
}
namespace Kelto::UI::Scrollers {
class ItemContainer;
}
namespace Kelto::Baking {
class BakingTrayDataController;
}

namespace Kelto::Baking {

/// Where a finger takes an object: the middle of its touch area, or its place when it has none.
Vector3 GetTouchPoint(const SceneObject& object);
/// Where a child sees an object: the middle of the first picture drawn of it, or its place when it draws none. A
/// tray's item stands on its slot and may reach far above it, as a stick does.
Vector3 GetPicturePoint(const SceneObject& object);
/// Where a child sees the item that a tray shows nearest its middle, by its picture; none while the tray shows none.
/// The middle is that of the tray's scrolling window, or the place of `tray` where the window has no ends.
std::optional<Vector3> GetPictureNearestTrayMiddle(const BakingTrayDataController& data, const SceneObject& tray);
/// The item that a tray shows nearest that middle, by its picture; none while the tray shows none.
Ref<UI::Scrollers::ItemContainer> FindItemNearestTrayMiddle(const BakingTrayDataController& data,
                                                            const SceneObject& tray);

/// A hand that plays a tap clip, in groups of showings.
class DoughvaleTapHint : public HintAnimation {
public:
    /// The share of the hand's height that may lie below the screen before it is turned over.
    static constexpr float HIDDEN_SHARE_BEFORE_TURNING = 0.2f;
    /// In degrees: the hand leans over by steps this small, so that it leans no more than it needs.
    static constexpr float LEAN_STEP = 5;

    static void Describe(Fields<DoughvaleTapHint>& fields);

protected:
    void WhenCreated() override;
    void OnAnimationComplete() override;
    void HideItems() override;
    void ShowItems() override;
    void AfterFrame() override;
    /// The hand reaches down and to the right of its fingertip: where that would take much of it below the screen, as
    /// over a tray along the bottom edge, it leans over to the right about its fingertip, by the least that shows it
    /// whole, as a hand reaching in from the side; only where no lean shows it whole does it hang down from above the
    /// fingertip. The hand is looked at once its clip has posed it, after this frame's animation, never in what its
    /// last showing left.
    void KeepHandOnScreen();
    /// Leans the hand over by the least angle, up to a quarter turn, at which it lies whole on the screen; answers
    /// whether one does.
    bool LeanToShowWhole();
    /// Where the main camera's view ends below, when it is flat.
    static std::optional<float> GetScreenBottom();
    /// What the hand draws now, all its pictures together.
    std::optional<Bounds> GetDrawnHand() const;
    /// A leant hand stands upright once upright it lies whole on the screen; answers whether it was leant.
    bool StandUpWhereLeant();
    /// Whether the hand is drawn other than upright: leant over or hung from above.
    bool IsTurnedOver() const;

    Ref<KeltoAnimator> m_Animator;
    /// A hand that points at items along the foot of the screen, as a tray's, reaches up to them from below, upright
    /// where it has the room and otherwise leant over by the least that keeps its cuff on the screen.
    bool m_ReachesFromBelow = false;
    std::string m_ClipName;
    /// The hand's own scale, before any turn that keeps it on the screen.
    std::optional<Vector3> m_UprightScale;
    std::optional<Quaternion> m_UprightRotation;
    bool m_IsTurnToDecide = false;
    /// How tall the hand is drawn upright with its finger up, as its clip first poses it.
    float m_RestHeight = 0;
    int m_NumberOfTaps = 1;
    eWrapMode m_WrapMode = eWrapMode::Loop;
    bool m_AddDurationToClipTime = false;
    bool m_InactivityHidden = true;
    int m_LoopsVisible = 0;
    AnimationParameters m_AnimationParameters;
    int m_CurrentLoops = 0;
};

/// A hand that presses, keeps its finger down while a ring round its fingertip fills like a clock, as long as the
/// press is to last, then lets go: a hold, which a child tells from a tap, whose ring bursts out whole at once, also
/// in any one picture of it. Without a filling ring, the tap's ring widens slowly instead. Its owner sets how long the
/// finger stays down.
class DoughvaleHoldHint : public DoughvaleTapHint {
public:
    static constexpr float PRESS_TIME = 0.3f;
    static constexpr float LIFT_TIME = 0.5f;
    static constexpr const char* FILL_CUTOFF_PROPERTY = "_Cutoff";

    static void Describe(Fields<DoughvaleHoldHint>& fields);

    /// How long the finger stays down; the showing lasts that, its press and its lift.
    void SetHoldDuration(float seconds);
    float GetHoldDuration() const { return m_HoldDuration; }
    /// Asked before each showing how long the finger stays down, for a hold that changes as the child plays.
    void SetHoldSource(Callback<float()> source) { m_HoldSource = std::move(source); }
    /// Told, as the hand is drawn, how far through its hold it is, 0 to 1, and none once it has gone, so that what the
    /// hold does can be shown with it.
    void SetHoldShare(Callback<void(std::optional<float>)> shown) { m_HoldShare = std::move(shown); }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void ShowItems() override;
    void HideItems() override;
    void UpdateAnimation() override;

private:
    void Draw(float time);

    Ref<KeltoSprite> m_Finger;
    Ref<KeltoSprite> m_Ring;
    /// Drawn with a radial wipe: filled clockwise from the top by the share of the hold done.
    Ref<KeltoSprite> m_FillRing;
    /// Off where what is held shows the hold itself, as a ring of its own that fills under the finger.
    bool m_DrawsRing = true;
    Callback<float()> m_HoldSource;
    Callback<void(std::optional<float>)> m_HoldShare;
    float m_HoldDuration = 2;
    float m_RingStartScale = 0.4f;
    float m_RingEndScale = 1.6f;
};

/// A hand that taps, glides through a list of points and stays on the target.
class DoughvaleDragHint : public DoughvaleTapHint {
public:
    static void Describe(Fields<DoughvaleDragHint>& fields);

    /// Takes a copy of the points.
    void SetDraggingPositions(Vector3 startPosition, const std::vector<Vector3>& positions);
    /// Called before each showing to set the points again, for a hand that shows items which move or change.
    void SetPathSource(Callback<void()> source) { m_PathSource = std::move(source); }
    const std::vector<Vector3>& GetPositions() const { return m_Positions; }
    Vector3 GetStartPosition() const { return m_StartPosition; }
    /// Whether the points are in the frame of the hand's parent rather than the world's.
    bool HasLocalPositions() const { return m_UseLocalPositions; }
    /// The glide's time; the showing lasts it plus the two waits.
    void SetAnimationDuration(float duration);
    float GetMovementDuration() const { return m_MovementDuration; }
    /// How long the hand stays pressed on the last point; the showing lengthens with it.
    void SetStayOnTargetDuration(float duration);
    float GetStayOnTargetDuration() const { return m_StayOnTargetDuration; }
    /// How long the hand stays pressed on the first point before it moves.
    float GetInitialTapDuration() const { return m_InitialTapDuration; }
    void CreateSequence();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void HideItems() override;
    void ShowItems() override;
    void AfterFrame() override;

private:
    void PlaceAt(Vector3 position);
    /// A hand turned over at the start of its path stands upright again once it has room for it.
    void RightHandWithRoom();

    Vector3 m_StartPosition{0};
    std::vector<Vector3> m_Positions;
    bool m_UseLocalPositions = false;
    /// A hand that rides on an item drawn smaller, or growing and shrinking as it is carried, stays the size of
    /// every other hand.
    bool m_KeepsOwnSize = false;
    float m_InitialTapDuration = 1;
    float m_StayOnTargetDuration = 1;
    Tween m_DragSequence;
    float m_MovementDuration = 0;
    Callback<void()> m_PathSource;
};

/// The pictures of an item that a drag hand carries along its way, as a child would carry the item, so that any one
/// picture of the hand reads as a drag and not as a tap where it ends. Only the pictures go with the hand: the item,
/// its touch area and its shadow stay where it lies, so that a child who reaches for it there, while the hand shows
/// the way, takes it. Once the hand has gone they glide back into place.
class HandCarriedPictures {
public:
    /// In world units a second: back in place by the time a child who watched the hand reaches for the item.
    static constexpr float RETURN_SPEED = 6000;
    /// In seconds: a place where the hand drew the item still takes a press for it this long after. A child sees the
    /// item go by, or held over its target as the hand lifts, and reaches for it there; a young child's finger takes
    /// a second or more to land, by which time the hand has carried it on or let it fly home.
    static constexpr float REACH_TIME = 1.5f;
    /// In seconds: how often a place on its way is kept, near enough that the kept places leave no gap between them.
    static constexpr float TRAIL_STEP = 0.1f;

    enum class eCarry { NONE, STARTED, CARRYING, RETURNING, BACK };
    /// Where a carried part lies in its parent, and how it is turned there.
    struct Rest {
        Vector3 Position{0};
        Quaternion Rotation{1, 0, 0, 0};
    };
    using Parts = std::vector<std::pair<Ref<SceneObject>, Rest>>;

    HandCarriedPictures() = default;
    HandCarriedPictures(const HandCarriedPictures&) = delete;
    HandCarriedPictures& operator=(const HandCarriedPictures&) = delete;
    ~HandCarriedPictures() { PutBack(); }

    /// Once a frame, after the hand's own move: the children of `pictures` go with the hand while it shows, drawn
    /// up to `lift` nearer than where they lie but behind the hand, and glide back once it has gone. The touch area
    /// of `answering` (of `pictures` when none is given) stays where it lies, and a second one goes with the
    /// pictures, so that a child who reaches for the item where it is drawn takes it too. Answers what the pictures
    /// did this frame. With `withTouchAreas`, a picture that is its own touch area, as a tray's item is, goes with
    /// the hand whole, its touch area with it.
    eCarry Follow(const DoughvaleDragHint* hand, const Ref<SceneObject>& pictures, float lift = 0,
                  SceneObject* answering = nullptr, bool withTouchAreas = false);
    /// Everything carried is put back in its place at once.
    void PutBack();
    /// The pictures back in place at once; the places where they were drawn still take touches for a while.
    void PutPicturesBack();
    /// The item is taken by a touch at `touchedAt`: everything is put back, and the answer is how far the item is to
    /// move to come under the finger: where it is drawn, also where that overlaps where it lies, or where it was drawn
    /// a moment ago, and none when it was taken where it lies alone. Taken as it is drawn turned, it stands as it lies
    /// with the part under the finger still there.
    Vector2 TakeWhereDrawn(Vector3 touchedAt);
    bool IsCarrying() const { return !m_Pictures.empty(); }
    /// How far from their places the pictures are drawn now.
    Vector2 GetOffset() const { return m_Offset; }
    /// Whether a hand carries pictures of `object` now, or of anything under it.
    static bool IsCarried(const SceneObject& object);
    /// How far from their places a hand draws the pictures of `object` now, none when it carries none.
    static std::optional<Vector2> FindCarriedOffset(const SceneObject& object);
    /// Every picture that a hand carries of `item`, or of anything under it, is put back in its place at once: a touch
    /// that works out where the item's pictures lie comes first here.
    static void PutBackUnder(const SceneObject& item);
    /// The same for an item taken by a touch at `touchedAt`, where its own touch areas cannot reach the carry: the
    /// answer is how far the item is to move to come under the finger, as `TakeWhereDrawn` gives it.
    static Vector2 TakeWhereDrawnUnder(const SceneObject& item, Vector3 touchedAt);
    /// While set, the pictures are carried with the nearest of them at this depth instead of lifted, as down in a
    /// bowl behind its near wall, and fly home at it once the hand has gone instead of at the depth where they lie.
    void SetDrawnAt(std::optional<float> depth) { m_DrawnAt = depth; }
    std::optional<float> GetDrawnAt() const { return m_DrawnAt; }
    /// While set, and no depth is given by `SetDrawnAt`, the pictures are carried this far deeper than they lie, all
    /// of them alike, as an item moved whole to another depth draws them.
    void SetDeeperBy(std::optional<float> depth) { m_DeeperBy = depth; }
    /// While the hand carries them, the pictures are also turned by this many degrees about its fingertip, as the item
    /// is turned over on its way; they glide back as they lie.
    void SetTurn(float degrees) { m_Turn = degrees; }
    float GetTurn() const { return m_Turn; }
    /// While set, the last place where the hand held the pictures, as it let the item go home, takes a press for it
    /// until the hand carries them again, not only for `REACH_TIME`: where nothing else there takes a finger, a child
    /// who watched the hand and comes to do the same a while later finds the item there.
    void SetKeepsLastPlace(bool keeps) { m_KeepsLastPlace = keeps; }

private:
    /// A place where the pictures were drawn a moment ago, and the touch area that stays there for a while.
    struct Seen {
        float Time = 0;
        Vector2 Offset{0};
        float Turned = 0;
        Vector2 Fingertip{0};
        Ref<BoxCollider> Area;
    };

    void FollowWithTouchArea(SceneObject& item, float lift, bool isKept);
    /// Places drawn longer ago than a child takes to reach them take touches no more.
    void ForgetOldPlaces(bool all);
    /// How far the item is to move to come under a finger at `touchedAt`, for pictures drawn `by` away from their
    /// places and turned by `turned` about `fingertip`.
    static Vector2 MoveUnder(Vector3 touchedAt, Vector2 by, float turned, Vector2 fingertip);
    /// Whether the pictures carried now, or the places where they were drawn a moment ago, are those of `object`, or of
    /// something under it.
    bool IsCarrying(const SceneObject& object) const;

    Parts m_Pictures;
    Ref<SceneObject> m_Root;
    Vector2 m_Offset{0};
    float m_Lift = 0;
    float m_Turn = 0;
    /// The turn given to the pictures this frame, and the fingertip about which they were turned.
    float m_Turned = 0;
    Vector2 m_Fingertip{0};
    std::optional<float> m_DrawnAt;
    std::optional<float> m_DeeperBy;
    /// The item's own touch area, and the copy of it that goes with its pictures while they are carried.
    Ref<BoxCollider> m_OwnArea;
    Ref<BoxCollider> m_CarriedArea;
    /// Newest last.
    std::vector<Seen> m_Trail;
    /// Touch areas of places forgotten, for the next places kept.
    std::vector<Ref<BoxCollider>> m_SpareAreas;
    bool m_KeepsLastPlace = false;
};

/// The picture of a tray's item that a drag hand takes up out of the tray and carries on along its way, as a child
/// pulls the item out: drawn past the tray's ends while it is away, clipped to them again once it is home. The item
/// stays in its slot, where a child who reaches for it there takes it; the tray takes one who reaches for the picture
/// where the hand carries it.
class HandCarriedTrayItem {
public:
    /// The item that the hand takes: the one the tray shows nearest its middle. Answers where a child sees it.
    std::optional<Vector3> Aim(Ref<BakingTrayDataController> data, const SceneObject& tray);
    /// Once a frame, after the hand's own move. `depth`, when given, is asked where the nearest picture is to be drawn
    /// once it has moved, as the item a child carries there would be; none keeps it at the depth it has in the tray.
    void Follow(const DoughvaleDragHint* hand, const std::function<std::optional<float>()>& depth = nullptr);
    /// The picture back in its slot at once, clipped to the tray again.
    void PutBack();
    Ref<UI::Scrollers::ItemContainer> GetItem() const { return m_Item; }
    /// From where the item lies to the middle of its picture: where the hand holds it.
    Vector3 GetGrip() const { return m_Grip; }

private:
    void ClipAgain();

    HandCarriedPictures m_Carry;
    Ref<UI::Scrollers::ItemContainer> m_Item;
    Ref<BakingTrayDataController> m_Data;
    Vector3 m_Grip{0};
    /// The item whose pictures are drawn past the tray's ends now.
    Ref<SceneObject> m_Unclipped;
};

/// A tap hand that moves on to the next of its anchors after each showing.
class DoughvaleMultipleTapsHint : public DoughvaleTapHint {
public:
    static void Describe(Fields<DoughvaleMultipleTapsHint>& fields);

    void StartAnimation() override;

protected:
    void WhenCreated() override;
    void OnAnimationComplete() override;

private:
    std::vector<Ref<SceneObject>> m_TapAnchors;
    int m_TapLocationIndex = 0;
};

/// A hand that circles clockwise around a centre, and rests a moment where it stopped.
class DoughvaleCircularHintAnimation : public HintAnimation {
public:
    static void Describe(Fields<DoughvaleCircularHintAnimation>& fields);

    /// Each showing presses, then goes round by this many degrees at its speed, and stops there.
    void SetTurn(float degrees);
    /// Asked before each showing how many degrees to go round, for a turn that changes as the child plays.
    void SetTurnSource(Callback<float()> source) { m_TurnSource = std::move(source); }

    float GetRadius() const { return m_Radius; }
    /// Radians a second.
    float GetSpeed() const { return m_Speed; }
    /// Where the hand's fingertip is drawn.
    Vector3 GetHandPosition() const;
    /// Whether the hand is drawn now: as it goes round, and as it rests where it stopped.
    bool IsHandShown() const;
    /// Circles round a centre in the plane of the hint from an angle, in radians, at a radius: the hint, with its
    /// ring, moves to the centre. A `flatness` under 1 goes round a flat oval, as low as that share of its width.
    void AimAround(Vector2 centre, float startingAngle, float radius, float flatness = 1);

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void Reset() override;
    void OnAnimationComplete() override;
    void HideItems() override;
    void ShowItems() override;
    void UpdateAnimation() override;
    void WhenDestroyed() override;

    Ref<KeltoAnimator> m_Animator;
    std::string m_ClipName;
    Callback<float()> m_TurnSource;
    float m_Speed = 2;
    float m_Radius = 5;
    float m_Flatness = 1;
    float m_InitialTapDuration = 1;
    float m_StartingAngle = 0;
    float m_EndHintIdleTime = 1;
    Ref<SceneObject> m_AnimationCenter;
    bool m_AnimationComplete = false;
    float m_CurrentIdleTime = 0;
    AnimationParameters m_AnimationParameters;
    float m_CurrentAngle = 0;
    Vector3 m_CurrentPosition{0};
};

/// A hand that traces a figure eight without pause, from `StartAnimation` to `StopAnimation`.
class DoughvaleFigureEightHintAnimation : public HintAnimation {
public:
    static void Describe(Fields<DoughvaleFigureEightHintAnimation>& fields);

    void StartAnimation() override;
    void StopAnimation() override;

protected:
    void WhenCreated() override;
    void EachFrame() override;

    Ref<KeltoAnimator> m_Animator;
    std::string m_ClipName;
    float m_Speed = 2;
    float m_XScale = 60;
    float m_YScale = 40;
    AnimationParameters m_AnimationParameters;
    Vector3 m_PivotPosition{0};
    Vector3 m_PivotOffset{0};
    float m_Phase = 0;
    float m_InitialPhase = 0;
    float m_Depth = 0;
    bool m_Invert = false;
};

/// The hand on the tilt button: it tilts, holds, tilts back and forth, and shows the press when the child presses.
/// It is seen whole, also on a button near the bottom of the screen.
class DoughvaleTiltHint : public TiltHint {
public:
    /// How far inside the bottom and side edges the hand's picture stays, and the most it goes up or along the
    /// button for that: its fingertip stays well inside the button.
    static constexpr float SCREEN_MARGIN = 8;
    static constexpr float MOST_LIFT = 60;
    static constexpr float MOST_ALONG = 45;

    static void Describe(Fields<DoughvaleTiltHint>& fields);

    void StartAnimation() override;
    void StopAnimation() override;
    void StartAnimator();
    void StartAnimationSequence();
    void ButtonPushed();

protected:
    void WhenCreated() override;
    void WhenStarted() override {}
    void EachFrame() override {}
    void AfterFrame() override;
    void WhenDestroyed() override;

private:
    void PauseHand();
    void ResumeHand();
    void KeepHandOnScreen();

    Ref<UIButton> m_UIButton;
    Ref<KeltoAnimator> m_Animator;
    std::string m_TiltAnimation;
    std::string m_PressedAnimation;
    float m_TiltAnimationTime = 0;
    AnimationParameters m_AnimationParameters;
    Tween m_HintSequence;
    Vector3 m_DisplayPosition{0};
    /// The hand's place on the button is decided once its clip has posed it: the animator applies a new clip at its
    /// next step, and until then the hand shows the pose that the last clip left.
    bool m_IsPlaceToDecide = false;
};

/// A placed hint with an id, played a number of times with a pause between.
class Hint : public Component {
public:
    static inline const Vector3 OFFSCREEN_POSITION{0, -800, -8000};
    static constexpr float HINT_Z_DEPTH = -490.1f;
    /// Stands for "no depth given".
    static constexpr float NO_DEPTH = std::numeric_limits<float>::lowest();

    static void Describe(Fields<Hint>& fields);

    const std::string& GetHintID() const { return m_HintID; }
    bool IsPlayingHint() const { return m_IsPlayingHint; }

    /// With no repetitions it repeats until stopped.
    virtual void InitHint(std::string id, Vector3 position, int repetitions, float repetitionDelay,
                          Callback<> onHintDone, float zDepth = NO_DEPTH);
    virtual void PlayHint() { m_IsPlayingHint = true; }
    virtual void ForceStopHint();
    /// One showing of the visual has ended.
    virtual void OnHintDone();

protected:
    void EachFrame() override { m_DelayTimer.Update(); }

    std::string m_HintID;
    bool m_IsPlayingHint = false;
    Vector3 m_HintStartPos{0};
    int m_Repetitions = 1;
    int m_CurrentRepetitions = 1;
    Timer m_DelayTimer{0};
    float m_RepetitionDelay = 1;
    Callback<> m_OnHintDone;
};

/// Darkens the screen around one circle, then optionally around a second one as well, through the circle transition;
/// when it is done the screen opens again.
class CircleHint : public Hint {
public:
    using TransitionParameters = ::Doughvale::Transitions::CircleTransitionManager::Parameters;

    static constexpr float HINT_ALPHA = 0.6f;
    static constexpr float DEFAULT_TRANSITION_TIME = 0.5f;

    static void SetupParameters(TransitionParameters& parameters, Vector2 origin, float targetRadius,
                                float transitionTime = DEFAULT_TRANSITION_TIME);

    using Hint::InitHint;
    /// A second origin of zero means there is no second circle.
    void InitHint(std::string id, const TransitionParameters& parameters, float delayTime, Vector2 secondOrigin,
                  float secondRadius, float secondDelayTime, Callback<> onHintDone, Callback<> onFirstCircleClosed);
    /// The layer is not used.
    void InitHint(std::string id, const TransitionParameters& parameters, float delayTime, Callback<> onHintDone,
                  int layer, Callback<> onFirstCircleClosed);
    /// Adds a second circle to a hint whose first circle has closed. The id and the layer are not used.
    void Init2ndHint(const std::string& id, Vector2 secondPosition, float secondRadius, float delayTime,
                     Callback<> onSecondCircleClosed, int layer);

    void PlaySecondDelay();
    void PlayFirstHint();
    void PlayFirstHintOnly();
    void PlaySecondHint();
    void OnFirstCircleDoneWithSecondCircle();
    void ForceStopHint() override;
    void OnHintDone() override;

    const TransitionParameters& GetParameters() const { return m_Parameters; }

protected:
    void EachFrame() override;

private:
    static Ref<::Doughvale::Transitions::CircleTransitionManager> Transition();
    void StoreFirstCircle(std::string id, const TransitionParameters& parameters, Callback<> onHintDone,
                          Callback<> onFirstCircleClosed);

    Timer m_TransitionTimer{0};
    TransitionParameters m_Parameters;
    float m_DelayTime = 0;
    float m_DelayTime2 = 0;
    Vector2 m_SecondOrigin{0};
    float m_SecondRadius = 0;
    bool m_CanPlaySecondCircle = false;
    Callback<> m_OnFirstCircleDone;
    Callback<> m_OnSecondCircleDone;
};

}
