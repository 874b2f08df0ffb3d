/*
 * Repeats the plain zigzag fill for each zone the evaluation has listed, setting that zone's green
 * on the canvas first.
 */
#include "framework/drawing/evaluation/ZoneCanvasProgressionHelper.h"

#include "framework/drawing/canvas/ZoneCanvas.h"
#include "framework/drawing/evaluation/ZoneCanvasEvaluation.h"

namespace Kelto::Gameplay::Drawing {

REGISTER_TYPE(ZoneCanvasProgressionHelper, CanvasProgressionHelper);

Ref<ZoneCanvasEvaluation> ZoneCanvasProgressionHelper::GetZoneEvaluation() const {
    return GetEvaluation().As<ZoneCanvasEvaluation>();
}

void ZoneCanvasProgressionHelper::SimulateDrawing() {
    const Ref<ZoneCanvas> canvas = GetAutofillCanvas().As<ZoneCanvas>();
    const Ref<ZoneCanvasEvaluation> evaluation = GetZoneEvaluation();
    // Without a zone canvas, a zone evaluation or any listed zone, one plain fill is done instead.
    if (!canvas || !evaluation || evaluation->GetAllZoneGreenValues().empty()) return FillCanvas();

    for (const float green : evaluation->GetAllZoneGreenValues()) {
        canvas->SetCurrentZoneGreenValue(green);
        // Each fill starts its drawing points anew, so those of the last zone remain.
        FillCanvas();
    }
}

}
