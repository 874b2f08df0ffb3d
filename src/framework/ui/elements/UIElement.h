#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/ui/IUIService.h"

namespace Engine {
class RectTransform;
}

namespace Kelto::UI {

/// Something on screen that shows and hides itself, and says when it has.
class IUIElement {
public:
    virtual ~IUIElement() = default;

    Event<IUIElement&> Shown;
    Event<IUIElement&> Hidden;

    virtual std::string GetID() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

/// One animation of an element's transform, from a reusable asset that each element copies.
class TransitionAsset : public Asset {
public:
    static void Describe(Fields<TransitionAsset>& fields);

    Event<TransitionAsset&> Started;
    Event<TransitionAsset&> Stopped;
    Event<TransitionAsset&> Completed;
    Event<TransitionAsset&, float> Updated;

    float GetDelay() const { return _delay; }
    float GetDuration() const { return _duration; }
    Ref<SceneObject> Subject;

    virtual void CompleteTransition() = 0;
    virtual void StartTransition() = 0;
    virtual void StopTransition() = 0;

    ~TransitionAsset() override;

protected:
    float _delay = 0;
    float _duration = 0;
    eEase _easeType = eEase::LINEAR;
};

/// Moves its subject to a place, or by an offset.
class MoveTransitionAsset : public TransitionAsset {
public:
    static void Describe(Fields<MoveTransitionAsset>& fields);

    void CompleteTransition() override;
    void StartTransition() override;
    void StopTransition() override;

private:
    void Step(float ratio);
    void Forget();

    bool _isRelative = false;
    Vector3 _target{0};
    Tween _tween;
    Vector3 _initialPosition{0};
    Vector3 _targetPosition{0};
    Ref<RectTransform> _rect;
    Ref<SceneObject> _transform;
};

/// Swells and shrinks its subject a number of times.
class PulseTransitionAsset : public TransitionAsset {
public:
    static void Describe(Fields<PulseTransitionAsset>& fields);

    void CompleteTransition() override;
    void StartTransition() override;
    void StopTransition() override;

private:
    Vector3 _target{1};
    /// -1 pulses until stopped.
    int _pulseCount = 1;
    float _pulseInterval = 0;
    Tween _sequence;
    Vector3 _initialScale{1};
    /// Only a pulse that began has a scale to go back to.
    bool _hasInitialScale = false;
};

/// Scales its subject to a size.
class ScaleTransitionAsset : public TransitionAsset {
public:
    static void Describe(Fields<ScaleTransitionAsset>& fields);

    void CompleteTransition() override;
    void StartTransition() override;
    void StopTransition() override;

private:
    Vector3 _target{1};
    Tween _tween;
};

/// An element that shows and hides itself with its own copies of two transitions. A show interrupts a hide and the
/// other way round; only a transition that runs to its end says so.
class UIElementBehaviour : public Component, public IUIElement {
public:
    static void Describe(Fields<UIElementBehaviour>& fields);

    Event<> ShowTransitionStarted;
    Event<> HideTransitionStarted;
    std::shared_ptr<TransitionAsset> ShowTransitionInstance;
    std::shared_ptr<TransitionAsset> HideTransitionInstance;

    std::string GetID() const override { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    void Show() override;
    void Hide() override;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    void OnShowCompleted(TransitionAsset& transition);
    void OnHideCompleted(TransitionAsset& transition);

    std::string _id;
    std::shared_ptr<TransitionAsset> _showTransition;
    std::shared_ptr<TransitionAsset> _hideTransition;
    bool _isShowRequested = false;
    bool _isHideRequested = false;
};

/// An element that decides for itself whether to show.
class ConditionalElementBehaviour : public UIElementBehaviour {
public:
    virtual bool ShouldShow() = 0;
    void Refresh();
};

/// The registry itself, for a game that wants one in `CoreServices`.
class UIService : public IUIService {
public:
    void Add(Ref<IScreenSpaceReservation> reservation) override;
    void Remove(Ref<IScreenSpaceReservation> reservation) override;
    std::vector<Ref<IScreenSpaceReservation>> GetScreenSpaceReservations() const override;
    /// Stores this one under its id, when the id is registered.
    bool RefreshOccupiedSpace(Ref<IScreenSpaceReservation> reservation);

    void Add(Ref<IUIElement> element) override;
    void Remove(Ref<IUIElement> element) override;
    Ref<IUIElement> Get(const std::string& id) const override;
    void ShowAll() override;
    void HideAll() override;
    void HideAllExcept(const std::vector<Ref<IUIElement>>& exceptions) override;
    std::vector<Ref<IUIElement>> GetAllRegisteredElements() const override { return _elements; }
    void Dispose();

private:
    std::vector<Ref<IUIElement>> _elements;
    /// Keyed by the id in lower case; each keeps the id as given.
    OrderedMap<std::string, Ref<IScreenSpaceReservation>> _screenSpaceReservations;
};

}
