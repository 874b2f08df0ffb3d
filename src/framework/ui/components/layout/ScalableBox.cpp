/*
 * Sizes a three-piece box to its content by scaling only the middle piece and then moving one end
 * to the anchor. The pieces are measured once at start, and UpdateBoxSize works from those stored
 * sizes, so a call made before then finds a middle size of zero and collapses the middle.
 */
#include "framework/ui/components/layout/ScalableBox.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Kelto::UI::Components {

namespace {

Ref<Renderer> FindRenderer(const Ref<SceneObject>& piece) {
    return piece ? piece->GetComponentInChildren<Renderer>(eSearch::INCLUDE_INACTIVE) : nullptr;
}

}

REGISTER_TYPE(ScalableBox, Component);

void ScalableBox::Describe(Fields<ScalableBox>& fields) {
    fields.Optional("extraPct", &ScalableBox::ExtraPct);
    fields.Optional("defaultSize", &ScalableBox::DefaultSize);
    fields.Required("leftPiece", &ScalableBox::LeftPiece);
    fields.Required("middlePiece", &ScalableBox::MiddlePiece);
    fields.Required("rightPiece", &ScalableBox::RightPiece);
    fields.Required("expendAnchor", &ScalableBox::ExpendAnchor);
    fields.Optional("isExpendingRight", &ScalableBox::IsExpendingRight);
    fields.Optional("stretchTexture", &ScalableBox::StretchTexture);
    fields.Optional("expandVertically", &ScalableBox::ExpandVertically);
}

void ScalableBox::WhenStarted() {
    const int axis = ExpandVertically ? 1 : 0;
    const auto sizeOf = [axis](const Ref<SceneObject>& piece) {
        const Ref<Renderer> renderer = FindRenderer(piece);
        return renderer ? renderer->GetBounds().Size[axis] : 0.0f;
    };
    _initialSize = sizeOf(LeftPiece) + sizeOf(RightPiece);
    _middleSize = sizeOf(MiddlePiece);
    // This has to follow both measurements, since UpdateBoxSize divides by the middle's size.
    if (DefaultSize > 0) UpdateBoxSize(DefaultSize);
}

void ScalableBox::UpdateBoxSize(float contentSize) {
    const float needed = (1 + ExtraPct) * contentSize;
    float factor = 0;
    if (_initialSize < needed && _middleSize > 0) {
        // With ends of 20 each, a middle of 10, content of 100 and 0.2 extra, 120 is needed and
        // the factor is (120 - 40) / 10 = 8. It replaces the scale, so it fits only a middle piece
        // measured at an x scale of 1.
        factor = (needed - _initialSize) / _middleSize;
        if (!StretchTexture) {
            // Whole within rounding counts as whole: 1.2 x 100 is a hair over 120 in floats.
            factor = std::ceil(factor - 1e-4f);
            if (const Ref<Renderer> renderer = FindRenderer(MiddlePiece))
                if (const auto& material = renderer->GetMaterial())
                    material->SetMainTextureScale({factor, material->GetMainTextureScale().y});
        }
    }
    if (MiddlePiece) {
        Vector3 scale = MiddlePiece->GetLocalScale();
        scale.x = factor;
        MiddlePiece->SetLocalScale(scale);
    }
    // The anchor is read only after the middle has its new scale, because as a child of the middle
    // it moves with it.
    const Ref<SceneObject> moving = IsExpendingRight ? RightPiece : LeftPiece;
    if (moving && ExpendAnchor) moving->SetPosition(ExpendAnchor->GetPosition());
}

}
