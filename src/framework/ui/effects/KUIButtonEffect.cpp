/*
 * Attaches reactions to a button on the same object: triggering a flow action, scaling, playing
 * sounds or logging telemetry. The base class finds the button, subscribes to its four events
 * while enabled and passes configuration updates on; the derived effects override the handlers
 * they need. Creation has to come first, since enabling without a button subscribes to nothing.
 * Settings authored on the component apply unless the configuration supplies a replacement.
 */
#include "framework/ui/effects/KUIButtonEffect.h"

#include "framework/audio/AudioManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/KeltoUIConfiguration.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIToggle.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIButtonEffect, Component);
REGISTER_TYPE(FlowButtonEffect, KUIButtonEffect);
REGISTER_TYPE(ScaleButtonEffect, KUIButtonEffect);
REGISTER_TYPE(SoundButtonEffect, KUIButtonEffect);
REGISTER_TYPE(TelemetryButtonEffect, KUIButtonEffect);

void KUIButtonEffect::Describe(Fields<KUIButtonEffect>& fields) {
    fields.Optional("configID", &KUIButtonEffect::ConfigID);
}

// Subscribes to later updates and also applies a configuration that is already there, so it does
// not matter whether the configuration or the button comes first. An override must call this
// version, or the effect has no button to listen to.
void KUIButtonEffect::WhenCreated() {
    Button = GetComponent<IKUIButton>();
    KUIInitializer::ConfigurationUpdated.Add(this, &KUIButtonEffect::OnConfigurationUpdated);
    if (KUIInitializer::Configuration) OnConfigurationUpdated(*KUIInitializer::Configuration);
}

void KUIButtonEffect::WhenEnabled() {
    if (!Button) return;
    Button->Deselected.Add(this, &KUIButtonEffect::OnButtonDeselected);
    Button->Pressed.Add(this, &KUIButtonEffect::OnButtonPressed);
    Button->Released.Add(this, &KUIButtonEffect::OnButtonReleased);
    Button->Selected.Add(this, &KUIButtonEffect::OnButtonSelected);
}

// Mirrors `WhenEnabled`: an event added there must be removed here, or a disabled effect would
// keep reacting and be subscribed again on the next enable.
void KUIButtonEffect::WhenDisabled() {
    if (!Button) return;
    Button->Deselected.Remove(this, &KUIButtonEffect::OnButtonDeselected);
    Button->Pressed.Remove(this, &KUIButtonEffect::OnButtonPressed);
    Button->Released.Remove(this, &KUIButtonEffect::OnButtonReleased);
    Button->Selected.Remove(this, &KUIButtonEffect::OnButtonSelected);
}

void KUIButtonEffect::WhenDestroyed() {
    Button = nullptr;
    // `ConfigurationUpdated` does not belong to this component, so a handler left on it would be
    // called for a destroyed effect.
    KUIInitializer::ConfigurationUpdated.Remove(this, &KUIButtonEffect::OnConfigurationUpdated);
}

void SerializeableKeyValuePair::Describe(Fields<SerializeableKeyValuePair>& fields) {
    fields.Required("key", &SerializeableKeyValuePair::Key);
    fields.Optional("value", &SerializeableKeyValuePair::Value);
}

void FlowButtonEffect::Describe(Fields<FlowButtonEffect>& fields) {
    fields.Optional("action", &FlowButtonEffect::_action);
    fields.Optional("parameters", &FlowButtonEffect::Parameters);
}

void FlowButtonEffect::OnButtonReleased(IKUIButton&) { TriggerFlowAction(_action, Parameters); }

void FlowButtonEffect::OnConfigurationUpdated(KeltoUIConfiguration& configuration) {
    // The configured action wins only when the ID is found and its action is not empty; otherwise
    // the authored `_action` stays.
    if (const ButtonEffectsSettings* settings = configuration.Find(ConfigID); settings && !settings->FlowAction.empty())
        _action = settings->FlowAction;
}

// Turns the list of pairs into flow parameters and triggers the action. An empty action does
// nothing, and its pairs are not even checked.
void FlowButtonEffect::TriggerFlowAction(const std::string& action,
                                         const std::vector<SerializeableKeyValuePair>& pairs) {
    if (action.empty()) return;
    Flow::FlowParameters parameters;
    for (const SerializeableKeyValuePair& pair : pairs) {
        // Keys are checked before anything is triggered, so a bad list never starts the action
        // halfway. Two pairs with the key "level" throw at the second one instead of letting it
        // overwrite the first.
        if (pair.Key.empty() || parameters.contains(pair.Key))
            throw ArgumentError("The parameters of " + action + " need distinct keys: \"" + pair.Key + "\".");
        parameters[pair.Key] = pair.Value;
    }
    if (!FlowManager::IsInstanceNull())
        FlowManager::Instance()->TriggerAction(action, parameters, {}, eLoadMode::ADDITIVE);
}

void ScaleButtonEffect::Describe(Fields<ScaleButtonEffect>& fields) {
    fields.Optional("transformToAffect", &ScaleButtonEffect::TransformToAffect);
    fields.Optional("downScale", &ScaleButtonEffect::_downScale);
    fields.Optional("useScaleByFactor", &ScaleButtonEffect::_useScaleByFactor);
    fields.Optional("scaleByFactor", &ScaleButtonEffect::_scaleByFactor);
}

void ScaleButtonEffect::WhenCreated() {
    KUIButtonEffect::WhenCreated();
    // Without a target set, the effect scales the object it sits on, so the handlers can use the
    // target unchecked.
    if (!TransformToAffect) TransformToAffect = &GetObject();
    _initialScale = TransformToAffect->GetLocalScale();
    // The factor replaces the authored down scale: an initial scale of 2 and a factor of 0.9 give
    // 1.8 while pressed.
    if (_useScaleByFactor) _downScale = _initialScale * _scaleByFactor;
}

// Returns to the scale recorded at creation instead of undoing the press by arithmetic, so
// repeated presses cause no drift. A scale that other code sets later is overwritten here.
void ScaleButtonEffect::Restore() { TransformToAffect->SetLocalScale(_initialScale); }

void ScaleButtonEffect::OnButtonPressed(IKUIButton&) { TransformToAffect->SetLocalScale(_downScale); }

void ScaleButtonEffect::OnButtonReleased(IKUIButton&) { Restore(); }

void ScaleButtonEffect::OnButtonSelected(IKUIButton&) { Restore(); }

// Restores here too, so a press that ends in losing the selection does not leave the target scaled
// down.
void ScaleButtonEffect::OnButtonDeselected(IKUIButton&) { Restore(); }

void SoundButtonEffect::Describe(Fields<SoundButtonEffect>& fields) {
    fields.Optional("pressedSoundEffect", &SoundButtonEffect::_pressedSoundEffect);
    fields.Optional("releasedSoundEffect", &SoundButtonEffect::_releasedSoundEffect);
}

namespace {

// A missing clip or audio manager means silence, so either sound may be left unset.
void PlayInterfaceSound(const std::shared_ptr<AudioClip>& clip) {
    if (clip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlayUISFX(clip, true);
}

}

void SoundButtonEffect::OnButtonPressed(IKUIButton&) { PlayInterfaceSound(_pressedSoundEffect); }

void SoundButtonEffect::OnButtonReleased(IKUIButton&) { PlayInterfaceSound(_releasedSoundEffect); }

void TelemetryButtonEffect::Describe(Fields<TelemetryButtonEffect>& fields) {
    fields.Optional("eventName", &TelemetryButtonEffect::_eventName);
    fields.Optional("logPressedEvent", &TelemetryButtonEffect::_logPressedEvent);
    fields.Optional("logReleasedEvent", &TelemetryButtonEffect::_logReleasedEvent);
    fields.Optional("logSelectedEvent", &TelemetryButtonEffect::_logSelectedEvent);
    fields.Optional("logDeselectedEvent", &TelemetryButtonEffect::_logDeselectedEvent);
    fields.Optional("prependUserType", &TelemetryButtonEffect::_prependUserType);
    fields.Optional("ignoreWhitelist", &TelemetryButtonEffect::_ignoreWhitelist);
}

// A press is logged under the name "Tapped", not "Pressed".
void TelemetryButtonEffect::OnButtonPressed(IKUIButton&) {
    if (_logPressedEvent) LogEvent("Tapped");
}

void TelemetryButtonEffect::OnButtonReleased(IKUIButton&) {
    if (_logReleasedEvent) LogEvent("Released");
}

void TelemetryButtonEffect::OnButtonSelected(IKUIButton&) {
    if (_logSelectedEvent) LogEvent("Selected");
}

void TelemetryButtonEffect::OnButtonDeselected(IKUIButton&) {
    if (_logDeselectedEvent) LogEvent("Deselected");
}

// For the name "Menu" and the type "Tapped" this gives "Menu_Tapped", or "Paid.Menu_Tapped" with
// the prefix switched on.
std::string TelemetryButtonEffect::FormatEventName(const std::string& eventName, const std::string& eventType) const {
    return (_prependUserType ? std::string("Paid.") : std::string()) + eventName + "_" + eventType;
}

void TelemetryButtonEffect::LogEvent(const std::string& eventTypeName) {
    if (eventTypeName.empty()) return;
    const std::string name = FormatEventName(_eventName, eventTypeName);
    // Logged as the press lands, before the toggle flips: the value it is about to take.
    if (const auto* toggle = dynamic_cast<const KUIToggle*>(Button.Get()))
        _parameters["Toggled"] = toggle->IsOn() ? "False" : "True";
    // `_parameters` is kept between events, so the "Toggled" entry is overwritten by each event of
    // a toggle rather than added again.
    if (!name.empty()) Analytics::KeltoTelemetry::LogEvent(name, _parameters, _ignoreWhitelist);
}

}
