#pragma once

#include "game/steps/revealing/RevealingTool.h"

namespace Engine {
class Material;
class Shader;
}

namespace Kelto::Animations {
class KeltoAnimator;
}

namespace Kelto::Baking {

class HintAnimation;

/// An icing bag or pen: a revealing tool that carries the colour of the icing.
class IcingTool : public RevealingTool {
public:
    enum class eIcingTool { IcingBag, IcingPen };

    static void Describe(Fields<IcingTool>& fields);

    eIcingTool GetIcingTool() const { return m_IcingTool; }
    Color GetBrushColor() const { return m_BrushColor; }

    virtual void SetBrushColor(Color inlineColor, Color outlineColor, Color highlightColor);
    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;

protected:
    /// The cake's canvas hears only the fingers that land on it; a finger that took the tool beside the cake and
    /// carries it over is handed to the canvas by the tool, so that the icing comes out wherever the tool goes.
    void FeedCanvas(const TouchEvent& touch, bool isEnd);
    /// Let go, the tool glides back to where it waits beside the dessert, as every tool the child puts down does;
    /// taken again on its way, it stops there and follows the finger.
    void GoBackToRest();
    void StopGoingBack();

    eIcingTool m_IcingTool = eIcingTool::IcingBag;
    Color m_BrushColor = Color::White();
    /// False for a tool that hands every touch to its canvas itself.
    bool m_FeedsCanvas = true;
    std::vector<int> m_FedFingers;

private:
    /// In units a second.
    static constexpr float GO_BACK_SPEED = 1400;
};

ENUM_NAMES(IcingTool::eIcingTool, IcingBag, IcingPen)

/// An icing tool whose top pumps while the child paints with it: down slowly, back quickly.
class PumpingIcingTool : public IcingTool {
public:
    static void Describe(Fields<PumpingIcingTool>& fields);

    bool IsRevealing() const { return m_IsRevealing; }
    float GetAnimationRatio() const { return m_AnimationRatio; }
    bool IsPressing() const { return m_Pressing; }

    /// One frame of the pumping motion.
    virtual void PlayButtonPressAnimation();

protected:
    void WhenStarted() override;

    Ref<SceneObject> m_ObjectToMove;
    Ref<SceneObject> m_PressedPosition;
    Ref<SceneObject> m_UnpressedPosition;
    float m_AnimationPressSpeed = 1;
    float m_AnimationUnpressSpeed = 4;
    Ref<HintAnimation> m_Hint;
    bool m_Pressing = true;
    bool m_IsRevealing = false;
    float m_AnimationRatio = 0;
};

/// A pen that pumps for as long as the child paints with it.
class IcingPenTool : public PumpingIcingTool {
public:
    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;

protected:
    void EachFrame() override;
};

/// A squeeze tool that sprays at its nozzle rather than under the finger: held still, it keeps icing there with a
/// widening spray.
class IcingPressTool : public PumpingIcingTool {
public:
    /// Per second.
    static constexpr float BRUSH_SCALE_VELOCITY = 10;
    static constexpr float BRUSH_MAX_SCALE = 15;
    static constexpr float BRUSH_DEFAULT_SCALE_SPRAY = 1.2f;
    static constexpr float BRUSH_ALPHA = 0.1f;

    static void Describe(Fields<IcingPressTool>& fields);

    const TouchEvent& GetLastTouchEvent() const { return m_LastTouchEvent; }
    /// The touch moved to the nozzle, in screen pixels.
    TouchEvent ShiftToNozzle(const TouchEvent& touch) const;

    void SetBrushColor(Color inlineColor, Color outlineColor, Color highlightColor) override;
    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    /// A moving finger sprays narrow again.
    void ResetSpray();

    Ref<SceneObject> m_RevealingAnchor;
    std::shared_ptr<Shader> m_IcingShader;
    std::string m_ShaderInlineColor;
    std::string m_ShaderOutlineColor;
    std::string m_ShaderHighlightColor;
    Color m_DefaultInlineColor = Color::White();
    Color m_DefaultOutlineColor = Color::White();
    Color m_DefaultHighlightColor = Color::White();
    Ref<Kelto::Animations::KeltoAnimator> m_IcingAnimation;
    std::string m_BeginIcingAnim;
    std::string m_LoopIcingAnim;
    std::string m_EndIcingAnim;
    Ref<SceneObject> m_Transform;
    TouchEvent m_LastTouchEvent{};
    std::shared_ptr<Material> m_IcingAnimationMaterial;
};

}
