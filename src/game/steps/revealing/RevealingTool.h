#pragma once

#include "framework/presentation/touch/TouchEvent.h"
#include "framework/presentation/touch/components/BaseTouchComponent.h"
#include "game/recipe/appliances/ApplianceTool.h"

namespace Engine {
class AudioClip;
class Collider;
class Texture2D;
}

namespace Kelto {
class TouchableComponent;
}

namespace Kelto::Baking {

class RevealingCanvas;

/// The icing bag, pen, spatula or grease brush that follows the finger over the canvases, with its sounds and the
/// brush it gives them. It takes its canvases from the step screen, and binds to one when it starts.
class RevealingTool : public ApplianceTool, public ITouchable {
public:
    /// Tags the tool's own looping sound; the step screen's painting sound is a separate one.
    static constexpr const char* LOOP_SFX_TAG = "REVEALING";
    /// How far under the top of the screen a held tool's highest point stays, the most that it leans for that, in
    /// degrees, and the steps it leans in.
    static constexpr float SCREEN_MARGIN = 4;
    static constexpr float MOST_LEAN = 90;
    static constexpr float LEAN_STEP = 5;
    static constexpr float STAND_UP_TIME = 0.25f;
    /// Tags a tool's standing up again; one tool is held at a time.
    static constexpr const char* STAND_UP_TAG = "RevealingToolStandsUp";

    static void Describe(Fields<RevealingTool>& fields);

    RevealingTool();
    ~RevealingTool() override;

    const std::vector<Ref<RevealingCanvas>>& GetCanvas() const { return m_Canvas; }
    /// Binds the tool to one of them when it has no canvas yet.
    void SetCanvas(std::vector<Ref<RevealingCanvas>> canvas);
    Ref<RevealingCanvas> GetCurrentCanvas() const { return m_CurrentCanvas; }
    Ref<Collider> GetCanvasCollider() const { return m_CanvasCollider; }
    Ref<SceneObject> GetToolVisual() const { return m_ToolVisual; }
    const std::shared_ptr<Texture2D>& GetBrushTexture() const { return m_BrushTexture; }
    float GetInLineBrushScale() const { return m_InLineBrushScale; }
    float GetOutLineBrushScale() const { return m_OutLineBrushScale; }
    bool IsPlayerDragging() const { return m_PlayerIsDragging; }
    bool IsSFXPlaying() const { return m_SFXIsPlaying; }

    virtual void SetToolPosition(const TouchEvent& touch);
    virtual void PlaySFX();
    virtual void PlayNextSFX();
    virtual void StopSFX();
    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    /// The last incomplete canvas, or the first when all are complete; none before the canvases arrive.
    void ChooseCurrentCanvas();
    /// A tool held near the top of the screen, over the back of a dessert, leans over to the right about the point that
    /// the finger holds, as little as it takes to be seen whole under the top; upright where it has room.
    void LeanUnderTopOfScreen();

    std::vector<std::shared_ptr<AudioClip>> m_RandomSFX;
    std::shared_ptr<AudioClip> m_SFXStart;
    std::shared_ptr<AudioClip> m_SFXLoop;
    std::shared_ptr<AudioClip> m_SFXEnd;
    TouchPriority m_TouchPriority = TouchPriority::Lowest;
    bool m_SwallowsTouches = false;
    float m_InLineBrushScale = 1;
    float m_OutLineBrushScale = 1;
    std::shared_ptr<Texture2D> m_BrushTexture;
    Ref<SceneObject> m_ToolVisual;
    bool m_DislayOnTouchOnly = false;
    bool m_HandleMultiTouch = true;
    bool m_BoundedByCollider = false;
    std::unique_ptr<TouchableComponent> m_TouchableComponent;
    bool m_PlayerIsDragging = false;
    bool m_SFXIsPlaying = false;
    std::vector<Ref<RevealingCanvas>> m_Canvas;
    Ref<RevealingCanvas> m_CurrentCanvas;
    Ref<Collider> m_CanvasCollider;
};

/// Marks a tool that spreads grease.
class GreaseTool : public RevealingTool {};

}
