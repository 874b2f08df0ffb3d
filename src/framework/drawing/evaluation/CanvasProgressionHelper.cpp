/*
 * Passes strokes on to the evaluation and, on request, paints a second canvas all over in a
 * zigzag. Initialize sets up the evaluation and gives the second canvas the properties of the
 * evaluated one. A fill first works out its area and step, then paints, and then fades the result
 * in if the canvas was cleared to full transparency. The painting is a hook that subclasses can
 * replace.
 */
#include "framework/drawing/evaluation/CanvasProgressionHelper.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "framework/drawing/canvas/Canvas.h"

namespace Kelto::Gameplay::Drawing {

namespace {

constexpr float AUTOFILL_FADE_SECONDS = 0.12f;
/// In brush widths, so that neighbouring strokes overlap.
constexpr float AUTOFILL_SPACING = 0.6f;

}

REGISTER_TYPE(CanvasProgressionHelper, Component);

void CanvasProgressionHelper::Describe(Fields<CanvasProgressionHelper>& fields) {
    fields.Optional("autofillCanvas", &CanvasProgressionHelper::_autofillCanvas);
    fields.Optional("canvasEvaluation", &CanvasProgressionHelper::_evaluation);
}

void CanvasProgressionHelper::Initialize(Color defaultAutofillColor, float completionRatio, bool forceTestCheckpoints,
                                         bool generateCheckpoints) {
    const Ref<CanvasEvaluation> evaluation = GetEvaluation();
    evaluation->SetCompleteRatio(completionRatio);
    evaluation->ForceTestHits = forceTestCheckpoints;
    if (generateCheckpoints) evaluation->GenerateReadableTextureCheckpoints();

    DefaultAutofillCanvasTransparency = defaultAutofillColor.a;
    if (!_autofillCanvas) return;
    // The evaluation must have its canvas by now, since its properties are copied to the twin
    // before the twin is cleared.
    _autofillCanvas->ApplyCanvasProperties(*evaluation->GetCanvas());
    _autofillCanvas->Clear(defaultAutofillColor);
}

// Hands the evaluation's present ratio and test setting back to it, so both stay as they are.
void CanvasProgressionHelper::Initialize(Color defaultAutofillColor, bool generateCheckpoints) {
    const Ref<CanvasEvaluation> evaluation = GetEvaluation();
    Initialize(defaultAutofillColor, evaluation->GetCompleteRatio(), evaluation->ForceTestHits, generateCheckpoints);
}

bool CanvasProgressionHelper::TestHits(Vector2 start, Vector2 end, const PointId& pointID) {
    return GetEvaluation()->TestHits(start, end, pointID, true);
}

bool CanvasProgressionHelper::ReverseHits(Vector2 start, Vector2 end, const PointId& pointID) {
    return GetEvaluation()->ReverseHits(start, end, pointID);
}

void CanvasProgressionHelper::InitiateCanvasAutofill() {
    if (!_autofillCanvas) return;
    // Has to come before the painting: the zigzag reads the area and the step set here.
    InitializeAutofillValues();
    SimulateDrawing();
    if (DefaultAutofillCanvasTransparency != 0) return;
    SetRendererAlpha(0);
    Tween::Value(this, 0, 1, AUTOFILL_FADE_SECONDS, [this](float alpha) { SetRendererAlpha(alpha); });
}

void CanvasProgressionHelper::SetRendererAlpha(float alpha) {
    if (!_autofillCanvas) return;
    Material& material = *_autofillCanvas->Renderer->GetMaterial();
    material.SetColor(material.GetColor().WithAlpha(alpha));
}

void CanvasProgressionHelper::InitializeAutofillValues() {
    const auto area = GetEvaluationCanvas()->GetPaintedTexture();
    const auto brush = _autofillCanvas->GetBrushTexture();
    if (!area || !brush) throw InvalidOperationError("An automatic fill needs a canvas texture and a brush texture.");
    AutofillMax = area->GetRect().GetSize();
    // A brush texture 100 wide at a scale of 0.5 gives 0.5 * 100 * 0.6 = 30. The minimum of 1
    // keeps the cursors moving, without which the fill would not end.
    AutofillIncrement = std::max(1.0f, _autofillCanvas->GetBrushScale() * brush->GetWidth() * AUTOFILL_SPACING);
}

void CanvasProgressionHelper::FillCanvas() {
    DrawingPoints = {{0, 0}};
    _autofillCanvas->RenderLine({0, 0}, {0, 0});
    // Two cursors leave the same corner, one along x and one along y, and take turns, so each line
    // runs slantwise from one to the other. With a step of 30 the corners are (30, 0), (0, 30),
    // (60, 0), (0, 60) and so on.
    Cursor moving{0}, resting{1};
    do {
        Advance(moving);
        _autofillCanvas->RenderLine(resting.Position, moving.Position);
        DrawingPoints.push_back(moving.Position);
        std::swap(moving, resting);
    } while (resting.Position.x < AutofillMax.x || resting.Position.y < AutofillMax.y);
}

// On passing the end of its edge a cursor is set on the corner and takes a full step along the
// other axis. With an area of 100 by 100 and a step of 30, (90, 0) becomes (100, 30). Past the far
// corner a coordinate may exceed the area, and FillCanvas then stops.
void CanvasProgressionHelper::Advance(Cursor& cursor) const {
    cursor.Position[cursor.Axis] += AutofillIncrement;
    if (cursor.Position[cursor.Axis] <= AutofillMax[cursor.Axis]) return;
    cursor.Position[cursor.Axis] = AutofillMax[cursor.Axis];
    cursor.Axis = 1 - cursor.Axis;
    cursor.Position[cursor.Axis] += AutofillIncrement;
}

}
