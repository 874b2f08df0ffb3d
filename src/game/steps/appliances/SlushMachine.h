#pragma once

#include "game/items/slush/SlushLineController.h"

namespace Engine {
class AudioClip;
class ParticleSystem;
}

namespace Kelto {
class Timer;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Baking {

class DynamicLiquidMixture;
class HintAnimation;
class SlushBowl;
class SlushMachineController;

/// A flavour bowl on top of the slush machine: while the child holds its button, it pours its colour down its
/// stream to the machine's nozzle.
class SlushContainer : public SubjectObserver {
public:
    static constexpr float CONTAINER_EMPTY_SPEED = 0.04f;

    static void Describe(Fields<SlushContainer>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    /// Pours if the machine lets it.
    virtual void StartSlush();
    virtual void StopSlush();
    virtual void StartHint();
    virtual void StopHint();
    virtual void ResetHint();

    Color GetColor() const { return m_Color; }
    /// The bowl, its liquid and its stream take the flavour's colour.
    void SetColor(Color color);
    Ref<SlushLineController> GetLineController() const { return m_LineController; }
    void SetSlushMachineController(Ref<SlushMachineController> machine) { m_SlushMachine = std::move(machine); }
    bool IsActive() const { return m_IsActive; }
    void SetIsActive(bool isActive) { m_IsActive = isActive; }
    bool IsPouring() const { return m_IsPouring; }
    float GetRatio() const { return m_Ratio; }
    Ref<UIButton> GetButton() const { return m_Button; }
    Ref<HintAnimation> GetHint() const { return m_Hint; }

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void EachFrame() override;
    void WhenAppPaused(bool isPaused) override;
    void WhenDestroyed() override;

private:
    Ref<UIButton> m_Button;
    Color m_Color = Color::White();
    Ref<SlushLineController> m_LineController;
    Ref<SlushMachineController> m_SlushMachine;
    Ref<DynamicLiquidMixture> m_Mixture;
    bool m_IsActive = true;
    Ref<HintAnimation> m_Hint;
    bool m_IsPouring = false;
    std::shared_ptr<AudioClip> m_StartPouringSFX;
    std::shared_ptr<AudioClip> m_StopPouringSFX;
    float m_Ratio = 1;
};

/// The machine's nozzle: one stream from the nozzle to the glass, in the average colour of the flavours arriving, a
/// spray of particles, and the glass's fill. It reports `Complete` once, when the glass has taken all it takes.
class SlushOutputController : public SlushLineController {
public:
    enum class eOutputEvent { Complete };

    /// The glass shows full from 1 on; pouring goes on to here.
    static constexpr float FILL_COMPLETE_VALUE = 1.14f;
    static constexpr float STOP_TIME_FACTOR = 1.1f;

    static void Describe(Fields<SlushOutputController>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void Init(float fillSpeed) { m_FillSpeed = fillSpeed; }
    /// Admits one frame's worth of liquid, while the glass can take it.
    bool TryFill();
    void Fill();
    virtual bool CanFill() const { return m_FutureFillRatio + m_CurrentFillRatio < m_FillCompleteValue; }
    /// How long a particle takes from the nozzle to the glass's surface.
    float CalculateTime() const;
    /// A flavour's stream has reached the nozzle.
    void Add(Ref<SlushLineController> controller);
    /// A flavour's stream has drained.
    void Remove(Ref<SlushLineController> controller);
    void AverageColors();

    void SetSlushBowl(Ref<SlushBowl> glass) { m_SlushBowl = std::move(glass); }
    Ref<SlushBowl> GetSlushBowl() const { return m_SlushBowl; }
    bool IsPouring() const { return m_IsPouring; }
    void SetIsPouring(bool isPouring) { m_IsPouring = isPouring; }
    bool CanPour() const { return CanFill(); }
    bool IsActiveOutput() const { return m_Active; }
    const std::vector<std::pair<Ref<SlushLineController>, int>>& GetActiveOutputs() const { return m_ActiveOutputs; }
    float GetCurrentFillRatio() const { return m_CurrentFillRatio; }
    float GetFutureFillRatio() const { return m_FutureFillRatio; }
    float GetFillCompleteValue() const { return m_FillCompleteValue; }
    float GetFillSpeed() const { return m_FillSpeed; }
    Ref<ParticleSystem> GetParticleSystem() const { return m_ParticleSystem; }

protected:
    void EachFrame() override;

    /// The glass has all it takes, or nothing more can come.
    bool IsCompletionDue() const;

private:
    Routine WaitAndPour(float time, Color color);
    Routine WaitAndStop(float time);

    Ref<ParticleSystem> m_ParticleSystem;
    std::vector<std::pair<Ref<SlushLineController>, int>> m_ActiveOutputs;
    Ref<SlushBowl> m_SlushBowl;
    bool m_IsPouring = false;
    float m_FillCompleteValue = FILL_COMPLETE_VALUE;
    float m_CurrentFillRatio = 0;
    float m_FutureFillRatio = 0;
    float m_FillSpeed = 0.1f;
    bool m_Active = true;
};

/// The nozzle of the machine whose glass ends with its own heap animation; it marks when that is due.
class BrindlewickSlushOutputController : public SlushOutputController {
public:
    static void Describe(Fields<BrindlewickSlushOutputController>&) {}

    bool IsEndAnimationCalled() const { return m_EndAnimationCalled; }

protected:
    void EachFrame() override;

private:
    bool m_EndAnimationCalled = false;
};

/// The slush machine: it lets at most two flavour bowls pour at once, feeds the nozzle with what arrives, stops
/// every bowl once the glass has been given all it takes, and shows one bowl's hint at a time while the child waits.
/// Observers hear `GlassFull` once the glass is full.
class SlushMachineController : public SubjectObserver {
public:
    enum class eSlushEvent { GlassFull };

    static constexpr float TIME_BETWEEN_HINT = 5;
    static constexpr const char* LOOP_TAG = "PoorSlush";

    static void Describe(Fields<SlushMachineController>& fields);

    SlushMachineController();
    ~SlushMachineController() override;

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    /// The nozzle fills this glass, and the hints begin.
    virtual void Init(Ref<SlushBowl> glass);
    /// Whether the bowl may pour now.
    virtual bool StartSlush(Ref<SlushContainer> container);
    virtual void StopSlush(Ref<SlushContainer> container);
    virtual void OnLineReachedOutput(Ref<SlushLineController> controller);
    virtual void OnSlushLineComplete(Ref<SlushLineController> controller);
    /// Every bowl stops for good.
    virtual void StopAll();
    virtual void PlaySlushOutputSFXLoop();
    virtual void StopSlushOutputSFXLoop();
    void StartContainerHints();
    void StopContainerHints();

    Ref<SlushOutputController> GetSlushOutputController() const { return m_SlushOutputController; }
    const std::vector<Ref<SlushContainer>>& GetActiveContainers() const { return m_ActiveContainers; }
    int GetCurrentHint() const { return m_CurrentHint; }
    int GetMaxSimultaneousInputs() const { return m_MaxSimultaneousInputs; }

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    std::vector<Ref<SlushContainer>> FindContainers() const;

    std::shared_ptr<AudioClip> m_SFXStart;
    std::shared_ptr<AudioClip> m_SFXLoop;
    std::shared_ptr<AudioClip> m_SFXEnd;
    Ref<SlushOutputController> m_SlushOutputController;
    int m_MaxSimultaneousInputs = 2;
    float m_GlassFillSpeed = 0.1f;
    std::vector<Ref<SlushContainer>> m_ActiveContainers;
    std::vector<Ref<SlushContainer>> m_AllSlushContainers;
    bool m_ResetHints = false;
    std::unique_ptr<Timer> m_HintTimer;
    int m_CurrentHint = -1;
};

ENUM_NAMES(SlushOutputController::eOutputEvent, Complete)
ENUM_NAMES(SlushMachineController::eSlushEvent, GlassFull)

}
