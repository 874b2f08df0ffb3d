#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::UI {

class IKUIButton;
class KeltoUIConfiguration;

/// Base of what a button does: it hears the button on its object while enabled, and every update of the
/// interface's configuration from its creation on.
class KUIButtonEffect : public Component {
public:
    static void Describe(Fields<KUIButtonEffect>& fields);

    /// Where its settings are looked up in the configuration.
    std::string ConfigID;
    Ref<IKUIButton> Button;

    virtual void OnButtonDeselected(IKUIButton& /*button*/) {}
    virtual void OnButtonPressed(IKUIButton& /*button*/) {}
    virtual void OnButtonReleased(IKUIButton& /*button*/) {}
    virtual void OnButtonSelected(IKUIButton& /*button*/) {}
    virtual void OnConfigurationUpdated(KeltoUIConfiguration& /*configuration*/) {}

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() final;
};

/// One text parameter of a flow action, as a flow file would give it.
struct SerializeableKeyValuePair {
    static void Describe(Fields<SerializeableKeyValuePair>& fields);

    std::string Key;
    std::string Value;
};

/// Triggers a flow action on release; the configuration may point it at another.
class FlowButtonEffect : public KUIButtonEffect {
public:
    static void Describe(Fields<FlowButtonEffect>& fields);

    std::vector<SerializeableKeyValuePair> Parameters;

    const std::string& GetAction() const { return _action; }
    void SetAction(std::string action) { _action = std::move(action); }

    void OnButtonReleased(IKUIButton& button) override;
    void OnConfigurationUpdated(KeltoUIConfiguration& configuration) override;
    static void TriggerFlowAction(const std::string& action, const std::vector<SerializeableKeyValuePair>& pairs);

private:
    std::string _action;
};

/// Shrinks the button while it is held.
class ScaleButtonEffect : public KUIButtonEffect {
public:
    static void Describe(Fields<ScaleButtonEffect>& fields);

    Ref<SceneObject> TransformToAffect;

    void OnButtonDeselected(IKUIButton& button) override;
    void OnButtonPressed(IKUIButton& button) override;
    void OnButtonReleased(IKUIButton& button) override;
    void OnButtonSelected(IKUIButton& button) override;

protected:
    void WhenCreated() override;

private:
    void Restore();

    Vector3 _downScale{1};
    bool _useScaleByFactor = false;
    float _scaleByFactor = 1;
    Vector3 _initialScale{1};
};

/// Plays a sound on the interface's channel when the button goes down and when it is released.
class SoundButtonEffect : public KUIButtonEffect {
public:
    static void Describe(Fields<SoundButtonEffect>& fields);

    void OnButtonPressed(IKUIButton& button) override;
    void OnButtonReleased(IKUIButton& button) override;

    const std::shared_ptr<AudioClip>& GetPressedSoundEffect() const { return _pressedSoundEffect; }

private:
    std::shared_ptr<AudioClip> _pressedSoundEffect;
    std::shared_ptr<AudioClip> _releasedSoundEffect;
};

/// Logs an event for each kind of button event that it is asked to.
class TelemetryButtonEffect : public KUIButtonEffect {
public:
    static void Describe(Fields<TelemetryButtonEffect>& fields);

    OrderedMap<std::string, std::string>& GetParameters() { return _parameters; }

    void OnButtonDeselected(IKUIButton& button) override;
    void OnButtonPressed(IKUIButton& button) override;
    void OnButtonReleased(IKUIButton& button) override;
    void OnButtonSelected(IKUIButton& button) override;
    void LogEvent(const std::string& eventTypeName);
    std::string FormatEventName(const std::string& eventName, const std::string& eventType) const;

private:
    std::string _eventName;
    bool _logPressedEvent = false;
    bool _logReleasedEvent = false;
    bool _logSelectedEvent = false;
    bool _logDeselectedEvent = false;
    bool _prependUserType = true;
    bool _ignoreWhitelist = true;
    OrderedMap<std::string, std::string> _parameters;
};

}
