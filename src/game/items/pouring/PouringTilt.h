#pragma once

#include "framework/foundation/Kelto.h"
#include "game/props/TiltButton.h"

namespace Kelto::Baking {

class IPouring;
class TiltHint;

/// Pours its item while the device is tilted, while the tilt button's press holds, or by itself; owns the rocking
/// hint that invites the tilt, and the button for those who cannot tilt.
class PouringTilt : public Component, public ITiltButtonSource {
public:
    enum class ePourType { TILT_TO_POUR, AUTO_POUR };

    /// Accelerometer x at or below which the device counts as tilted.
    static constexpr float POURING_TILT_TRIGGER = -0.4f;

    static void Describe(Fields<PouringTilt>& fields);

    /// Made on first use.
    Ref<TiltHint> GetTiltHint();
    Ref<TiltButton> GetTiltButton() const { return m_TiltButton; }
    bool IsOneTimePour() const override { return m_OneTimePour; }
    Ref<IPouring> GetPouringItem() const override { return m_PouringItem; }
    bool IsPouringActive() const override { return m_IsActive; }
    void SetPouringItem(Ref<IPouring> item) { m_PouringItem = item; }
    ePourType GetPourType() const { return m_PourType; }
    bool IsActive() const { return m_IsActive; }
    /// Off also hides the hint and the button.
    void SetIsActive(bool isActive);
    bool GetPourContents() const { return m_PourContents; }
    void SetPourContents(bool pours) { m_PourContents = pours; }

    virtual void ActivateHint();
    void DisableHint();
    void DestroyTilt();
    void EnableTiltButton(bool isEnabled);
    virtual bool IsTilted() const;

protected:
    void EachFrame() override;
    void WhenDestroyed() override;
    virtual void CreateTiltHintObject();
    /// Finds the hint in a made copy, and puts it in the middle of the screen, hidden.
    void PlaceTiltHint(const Ref<SceneObject>& hintObject);
    void LinkTiltButton(const Ref<SceneObject>& holder);
    /// Moves the button to the step's place for it, if the step's scene has one and the hint keeps no place of its
    /// own.
    void PlaceTiltButton();

    Ref<SceneObject> m_TiltHintTemplate;
    Ref<SceneObject> m_TiltButtonTemplate;
    bool m_IsActive = false;
    bool m_PourContents = false;
    Ref<TiltHint> m_TiltHint;
    Ref<TiltButton> m_TiltButton;
    Ref<IPouring> m_PouringItem;
    Ref<SceneObject> m_TiltButtonObject;
    ePourType m_PourType = ePourType::TILT_TO_POUR;
    bool m_OneTimePour = false;
    /// The hint stands its button where a place of its own puts it, whatever place the step's scene gives.
    bool m_KeepsButtonPlace = false;
    /// The button had started the pour and a finger was still down when the pour moved on to its next container:
    /// the next button pours while that finger stays down.
    bool m_HeldThrough = false;
};

/// Where a step's scene stands the tilt button, clear of the bowls and jugs that it lays out, where the button's own
/// place would put it over them.
class PourButtonPlace : public Component {
public:
    static void Describe(Fields<PourButtonPlace>&) {}
};

/// The game's tilt, whose button sits inside the hint.
class DoughvalePouringTilt : public PouringTilt {
public:
    static void Describe(Fields<DoughvalePouringTilt>&) {}

    /// The first hint ever shown also says how to tilt.
    void ActivateHint() override;

protected:
    void CreateTiltHintObject() override;
};

ENUM_NAMES(PouringTilt::ePourType, TILT_TO_POUR, AUTO_POUR)

}
