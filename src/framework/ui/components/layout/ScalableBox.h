#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI::Components {

/// Stretches a frame of two ends and a middle around content of some size.
class ScalableBox : public Component {
public:
    static void Describe(Fields<ScalableBox>& fields);

    float ExtraPct = 0.2f;
    float DefaultSize = 0;
    Ref<SceneObject> LeftPiece;
    Ref<SceneObject> MiddlePiece;
    Ref<SceneObject> RightPiece;
    /// Where the moving end goes: a child of the middle piece, on its far edge.
    Ref<SceneObject> ExpendAnchor;
    bool IsExpendingRight = true;
    bool StretchTexture = false;
    bool ExpandVertically = false;

    void UpdateBoxSize(float contentSize);

protected:
    void WhenStarted() override;

private:
    float _initialSize = 0;
    float _middleSize = 0;
};

}
