#pragma once

#include "framework/drawing/evaluation/CanvasEvaluation.h"

namespace Kelto::Gameplay::Drawing {

/// Fronts the evaluation on its object, and can finish the job by painting a twin of the canvas all over.
class CanvasProgressionHelper : public Component {
public:
    static void Describe(Fields<CanvasProgressionHelper>& fields);

    Ref<Canvas> GetAutofillCanvas() const { return _autofillCanvas; }
    void SetAutofillCanvas(Ref<Canvas> canvas) { _autofillCanvas = canvas; }
    Ref<CanvasEvaluation> GetEvaluation() const { return _evaluation ? _evaluation : GetComponent<CanvasEvaluation>(); }
    Ref<Canvas> GetEvaluationCanvas() const { return GetEvaluation()->GetCanvas(); }
    float GetPercentage() const { return GetEvaluation()->GetPercentage(); }
    int GetCheckpointHitCount() const { return GetEvaluation()->GetHitCount(); }
    /// The corners of the last fill's zigzag.
    const std::vector<Vector2>& GetDrawingPoints() const { return DrawingPoints; }

    virtual void Initialize(Color defaultAutofillColor, float completionRatio, bool forceTestCheckpoints,
                            bool generateCheckpoints);
    virtual void Initialize(Color defaultAutofillColor, bool generateCheckpoints);
    virtual CanvasEvaluation::PointValues GetPointValues() const { return GetEvaluation()->GetPointValues(); }
    virtual bool TestHits(Vector2 start, Vector2 end, const PointId& pointID);
    virtual bool ReverseHits(Vector2 start, Vector2 end, const PointId& pointID);
    virtual void SetHits(const PointId& pointID) { GetEvaluation()->SetHits(pointID); }

    /// Paints the twin at once, and fades it in if it began wholly transparent.
    void InitiateCanvasAutofill();
    void SetRendererAlpha(float alpha);

protected:
    virtual void InitializeAutofillValues();
    virtual void SimulateDrawing() { FillCanvas(); }
    void FillCanvas();

private:
    /// Runs along one edge of the canvas, and on round its corner.
    struct Cursor {
        int Axis;
        Vector2 Position{0};
    };

    void Advance(Cursor& cursor) const;

    Ref<Canvas> _autofillCanvas;
    Ref<CanvasEvaluation> _evaluation;
    float DefaultAutofillCanvasTransparency = 0;
    float AutofillIncrement = 1;
    Vector2 AutofillMax{0};
    std::vector<Vector2> DrawingPoints;
};

}
