#pragma once

#include "framework/drawing/canvas/TouchableCanvas.h"
#include "framework/drawing/evaluation/CanvasEvaluationCheckpoint.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class Renderer;
}

namespace Kelto::Gameplay::Drawing {
class CanvasEvaluation;
}

namespace Kelto::Baking {

class HintAnimation;
class RevealCanvasHint;

/// A paint canvas laid over a dessert. Each stroke is painted twice, a wide outline and a narrower inline over it,
/// and every touch is tested against the coverage evaluation. Observers get the touch states of the canvas, and
/// the evaluation itself after each of its updates.
class RevealingCanvas : public Gameplay::Drawing::TouchableCanvas {
public:
    static constexpr float BRUSH_DEFAULT_SCALE = 0.5f;

    static void Describe(Fields<RevealingCanvas>& fields);

    Ref<Gameplay::Drawing::CanvasEvaluation> GetEvaluation() const { return m_Evaluation; }
    Ref<RevealCanvasHint> GetHint() const { return m_Hint; }
    Ref<HintAnimation> GetHandHint() const { return m_HandHint; }
    const TouchEvent& GetSuccessfulTouchEvent() const { return m_SuccessfulTouchEvent; }
    /// The colour id with which touches mark the checkpoints.
    const Gameplay::Drawing::PointId& GetCurrentEvaluationCheckpointID() const {
        return m_CurrentEvaluationCheckpointID;
    }
    void SetCurrentEvaluationCheckpointID(Gameplay::Drawing::PointId id) {
        m_CurrentEvaluationCheckpointID = std::move(id);
    }
    Color GetInlineColor() const { return m_InlineColor; }
    Color GetOutlineColor() const { return m_OutlineColor; }
    float GetInlineBrushScale() const { return m_InlineBrushScale; }
    float GetOutlineBrushScale() const { return m_OutlineBrushScale; }
    bool GetRenderOutline() const { return m_RenderOutline; }
    float GetGameplayScale() const { return m_GameplayScale; }

    /// With `resize`, both scales are first fitted to the canvas's size on screen.
    void SetBrushScale(float inlineScale, float outlineBrushScale, bool resize);
    virtual float ResizeBrushScale(float initialBrushScale) const;
    virtual void SetColors(Color inlineColor, Color outlineColor);
    /// The hint's picture shows where nothing is painted yet, if its material takes the canvas as a mask: behind what
    /// is painted, it showed through round its edges. It rests while a stroke is painted.
    virtual void StartHint();
    virtual void StopHint();
    /// Shows the whole area as painted: the canvas's picture becomes plain white.
    virtual void Fill();
    /// Paints what the strokes left bare between and around the checkpoints they hit, each bare checkpoint in the
    /// colour of the nearest one painted, as `colourOf` gives it for that one's colour id: once the measure counts the
    /// area as covered, it looks covered. A see-through coat left anywhere is then painted solid as well, at the start
    /// of the next frame, or before anything else is painted on the canvas or read back from it for painting.
    void PaintBareCheckpoints(const std::function<Color(const Gameplay::Drawing::PointId&)>& colourOf);
    /// Paints solid wherever only a see-through coat lies, as a spray's rim leaves it, in the colour `colourAt` gives
    /// for that point of the canvas's picture: the frosting under it shows whole, to its edge.
    void PaintFaintCoat(const std::function<Color(Vector2)>& colourAt);
    /// The same, only where the strokes since the finger last went down reached: a spray's own rim.
    void PaintFaintCoatOfLastStroke(const std::function<Color(Vector2)>& colourAt);
    void GenerateCheckpoints();
    /// Makes ready the memory into which the canvas is read back for its see-through coat, so that the frame in which
    /// the icing counts as covered finds it ready.
    void ReadyReadBack();

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void Clear() override;
    void Clear(Color color) override;
    void RenderLine(Vector2 start, Vector2 end) override;
    /// For both of a stroke's colours, which may want two variants of the brush's drawing program.
    void PrepareBrush() override;
    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    virtual void UpdateCanvasEvaluation(Vector2 screenPosition);
    /// Gives the hint's picture what is painted now as its mask.
    void MaskHint();
    /// Runs `stamp` with the plain inline stamp that fills between checkpoints, then sets the brush back.
    void StampPlainly(const std::function<void()>& stamp);

    bool m_RenderOutline = true;
    Ref<Gameplay::Drawing::CanvasEvaluation> m_Evaluation;
    Ref<RevealCanvasHint> m_Hint;
    Ref<HintAnimation> m_HandHint;
    Color m_InlineColor = Color::White();
    Color m_OutlineColor = Color::White();
    float m_InlineBrushScale = BRUSH_DEFAULT_SCALE;
    float m_OutlineBrushScale = 1;
    std::optional<Vector2> m_LastPosition;
    Vector3 m_LastTouchPosition{0};
    float m_GameplayScale = 1;
    Gameplay::Drawing::PointId m_CurrentEvaluationCheckpointID;
    TouchEvent m_SuccessfulTouchEvent{};

private:
    /// The texels of a canvas read back for its see-through coat, and where they lie.
    struct FaintCoatRead {
        std::function<Color(Vector2)> ColourAt;
        glm::ivec2 Low{0};
        glm::ivec2 High{0};
        glm::ivec2 Size{0};
        std::vector<Color32> Paint;
        /// By blocks of `FAINT_CELL` texels a side, whether any is see-through.
        std::vector<bool> IsFaintCell;
        /// Whether the coat is looked for from the points of a walk over the whole canvas, or of one over the texels.
        bool IsOnWholeWalk = false;
    };
    static constexpr int FAINT_CELL = 4;

    /// Paints the faint coat in the canvas's texels from `low` to `high`, both included.
    void PaintFaintCoatWithin(const std::function<Color(Vector2)>& colourAt, glm::ivec2 low, glm::ivec2 high);
    /// Reads back the texels from `low` to `high`, both included, for the coat; none when there are none.
    std::optional<FaintCoatRead> ReadFaintCoat(const std::function<Color(Vector2)>& colourAt, glm::ivec2 low,
                                               glm::ivec2 high, bool isOnWholeWalk);
    /// The same over all that was painted since the canvas was cleared.
    std::optional<FaintCoatRead> ReadWholeFaintCoat(const std::function<Color(Vector2)>& colourAt);
    /// Paints solid the see-through texels that were read.
    void StampFaintCoat(FaintCoatRead read);
    /// Stamps each point of the canvas in its colour, with the brush as it is set, in one draw for each run of
    /// stamps in the same colour: the picture is the one that stamping them one by one leaves.
    void StampEach(const std::vector<std::pair<Vector2, Color>>& stamps);
    /// Counts a line from `start` to `end` in the texels that the strokes since the finger went down reached.
    void KeepStrokeTexels(Vector2 start, Vector2 end);
    /// Starts the count of the texels painted since the canvas was cleared to `color`.
    void KeepClearedTexels(Color color);
    /// Paints the see-through coat left for later, if there is one, all of it at once.
    void PaintPendingFaintCoat();
    /// The colour of the coat left for later at each texel, from the nearest painted checkpoint that lies on the
    /// canvas; none when there is no such coat.
    std::function<Color(Vector2)> TakePendingFaintCoat();
    /// The step of the frames after the icing counts as covered: the first reads the canvas back, the next paints.
    void PaintPendingFaintCoatInTurn();

    /// The canvas's texels that the stamps since the finger last went down reached, if any.
    std::optional<std::pair<Vector2, Vector2>> m_StrokeTexels;
    /// The texels that anything painted since the canvas was last cleared reached, and the texture they lie in:
    /// outside them the canvas holds the plain colour that it was cleared to. Unknown for a texture painted otherwise.
    std::optional<std::pair<Vector2, Vector2>> m_PaintedTexels;
    std::weak_ptr<RenderTexture> m_PaintedTexture;
    /// The painted checkpoints, by their place and colour, whose colours a see-through coat over the whole canvas
    /// still to be painted solid takes, and the step of the next frame that paints it. Reading the canvas back waits
    /// for the device to draw all that was painted before; at the start of the next frame that is drawn already.
    std::vector<std::pair<Vector2, Color>> m_PendingFaintMarks;
    /// What was read back of it, to paint in the next frame.
    std::optional<FaintCoatRead> m_PendingFaintRead;
    std::optional<int> m_PendingFaintCoatStep;
    /// The memory of the last read-back, kept for the next one.
    std::vector<Color32> m_ReadBack;
};

/// Marks a canvas that takes icing.
class IcingCanvas : public RevealingCanvas {};

/// Marks a canvas that takes grease.
class GreaseCanvas : public RevealingCanvas {};

/// An icing canvas whose painting masks an overlay, as a smoothie's froth shows only where it was poured. Piped
/// cream lands on the cream already there, or on the rim: a bag held over the top of the heap's outline piles it
/// up from below, pass after pass, rather than leave a stroke of its tip hanging in the air over a bare glass. The
/// cream counts as piped where it lands, not where the bag passed over it.
class SmoothieIcingCanvas : public IcingCanvas {
public:
    /// The body of a stamp reaches this share of its picture's height either side of its middle: the brush's rim
    /// fades out to nothing.
    static constexpr float STAMP_BODY = 0.25f;
    /// Cream just piped bears more cream this long after, so that one pass lays one coat and does not climb on itself.
    static constexpr float SETTLING_TIME = 0.3f;

    static void Describe(Fields<SmoothieIcingCanvas>& fields);

    void Clear() override;
    void Clear(Color color) override;
    void RenderLine(Vector2 start, Vector2 end) override;
    /// How high the cream stands in each column of the canvas's texels; empty while nothing piles.
    const std::vector<float>& GetPile() const { return m_Pile; }

protected:
    void WhenStarted() override;
    void UpdateCanvasEvaluation(Vector2 screenPosition) override;

    Ref<Engine::Renderer> m_IcingOverlay;

private:
    struct Laid {
        Vector2 Start{0};
        Vector2 End{0};
        float Body = 0;
        float Time = 0;
    };

    /// Where a stamp asked for at `point` lands: with its body no higher than on the cream under it.
    Vector2 Land(Vector2 point, float body) const;
    /// The cream laid long enough ago raises the pile under it.
    void Settle(float before);
    void ResetPile();
    /// Counts the cream painted along a line of the canvas's texels.
    void MeasureLaid(Vector2 start, Vector2 end);

    /// The share of the canvas's height at which the cream rests on the rim; none, and nothing piles.
    float m_PileFoot = 0;
    std::vector<float> m_Pile;
    std::vector<Laid> m_Settling;
};

}
