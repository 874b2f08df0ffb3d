#pragma once

#include "engine/ui/UiBehaviour.h"

namespace Engine {

/// Cuts everything below it to its rectangle, for drawing and for touches.
class RectMask : public UiBehaviour {
public:
    static void Describe(Fields<RectMask>& fields);

    /// Widens the cut by this much on each side: left, bottom, right, top.
    Vector4 GetPadding() const { return m_Padding; }
    void SetPadding(Vector4 padding) { m_Padding = padding; }
    /// The cut in world space.
    Rect GetClipRect() const;

private:
    Vector4 m_Padding{0};
};

}
