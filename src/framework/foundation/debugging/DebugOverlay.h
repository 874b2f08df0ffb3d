#pragma once

#include "engine/debug/DebugGui.h"
#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Base of a component that draws with `DebugGui` while it is enabled.
class DebugOverlay : public Component {
protected:
    static Vector2 GetScreenSize();

    void WhenEnabled() override { DebugGui::Drawn.Add(this, &DebugOverlay::Draw); }
    void WhenDisabled() override { DebugGui::Drawn.Remove(this, &DebugOverlay::Draw); }

    virtual void Draw() = 0;
};

}
