#pragma once

#include "framework/presentation/touch/TouchBlocker.h"

namespace Engine {
class BoxCollider;
class RectTransform;
}

namespace Kelto::UI {

/// Keeps the scene's own touch system from reacting under a screen of the interface: its collider covers its
/// rectangle.
class KUITouchBlocker : public TouchBlocker {
public:
    static void Describe(Fields<KUITouchBlocker>& fields);

    static void MatchSize(const Ref<BoxCollider>& box, const Ref<RectTransform>& rect);

protected:
    void WhenStarted() override;
};

}
