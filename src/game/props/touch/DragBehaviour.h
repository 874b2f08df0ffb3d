#pragma once

#include "game/props/touch/TouchBehaviour.h"

namespace Kelto::Baking {

/// The prop follows the finger at its own depth, along one axis or both.
class DragBehaviour : public TouchBehaviour {
public:
    using TouchBehaviour::TouchBehaviour;

    bool IsDraggable() const { return m_IsDraggable; }
    void SetIsDraggable(bool isDraggable) { m_IsDraggable = isDraggable; }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;

private:
    bool m_IsDraggable = true;
};

}
