#pragma once

#include "engine/ui/Selectable.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class EventSystem;
}

namespace Kelto::UI {

class CanvasElementEvents;

enum class SelectableDirection { Up, Down, Left, Right };

/// Finds where a directional pad should lead from a widget, by the widgets' places on screen.
struct SelectableExtensions {
    /// The edge of a widget that faces a direction, seen looking that way, and the direction.
    struct QuadrantInfo {
        Vector3 LeftCorner{0};
        Vector3 RightCorner{0};
        Vector3 Direction{0};
    };

    static constexpr int BottomLeftCornerIndex = 0;
    static constexpr int TopLeftCornerIndex = 1;
    static constexpr int TopRightCornerIndex = 2;
    static constexpr int BottomRightCornerIndex = 3;

    /// In degrees on the screen's plane; positive when `to` lies clockwise of `from`.
    static float GetSignedAngle(Vector3 from, Vector3 to);
    static Ref<Selectable> FindNearestSelectableInQuadrant(const Ref<Selectable>& selectable,
                                                           const std::vector<Ref<Selectable>>& others,
                                                           const QuadrantInfo& quadrant);
    static Ref<Selectable> FindNearestSelectable(const Ref<Selectable>& selectable,
                                                 const std::vector<Ref<Selectable>>& others,
                                                 SelectableDirection direction);
    /// Whatever its direction.
    static Ref<Selectable> FindNearestSelectable(const Ref<Selectable>& selectable,
                                                 const std::vector<Ref<Selectable>>& others);
    static QuadrantInfo GetQuadrant(const Ref<Selectable>& selectable, SelectableDirection direction);
};

/// A copy of a navigation record, without its wrap-around.
Navigation CloneNavigation(const Navigation& navigation);

/// Links the selectables under it explicitly, each to its nearest neighbour in every direction.
class NavigationGroup : public Component {
public:
    static void Describe(Fields<NavigationGroup>& fields);

    std::vector<Ref<Selectable>> Selectables;

    void UpdateChildSelectables();
    void UpdateNavigationLinks();

protected:
    void WhenCreated() override;
};

/// Base of a screen's own links: they are worked out again after every layout pass of its canvas.
class NavigationLayout : public Component {
public:
    static void Describe(Fields<NavigationLayout>& fields);

    virtual void UpdateNavigationLinks() = 0;
    virtual void Initialize(Ref<CanvasElementEvents> canvasElementEvents);

protected:
    void WhenDestroyed() override;

    Ref<CanvasElementEvents> _canvasElementEvents;
};

/// The prompt's links: its buttons among themselves, and each of them up to the close button.
class DialogNavigationLayout : public NavigationLayout {
public:
    static void Describe(Fields<DialogNavigationLayout>& fields);

    void UpdateNavigationLinks() override;

private:
    Ref<NavigationGroup> _buttonNavigationGroup;
    Ref<Selectable> _closeButton;
};

/// Starts its event system with nothing selected, so that the first key press chooses.
class InitializeFirstSelected : public Component {
public:
    static void Describe(Fields<InitializeFirstSelected>& fields);

protected:
    void WhenCreated() override;

private:
    Ref<Engine::EventSystem> _eventSystem;
};

}
