/*
 * Implements the rows of the settings list, from the shared base to the switches, expandable texts
 * and reset button. A configuration reaches a row through `SetConfiguration`, which either
 * prepares the row or hides it. Listeners on controls and services are attached at enabling and
 * removed at disabling through a pair of hooks that each kind of row fills in. Switch rows read
 * the user's preferences at creation and write them back at each change. Text rows hold their text
 * until the first opening, hand it to the display and then drop their copy.
 */
#include "framework/gates/settings/sections/SettingsSections.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/settings/UserPreferences.h"
#include "framework/ui/effects/KUIButtonEffect.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"
#include "framework/ui/widgets/KUITextContent.h"
#include "framework/ui/widgets/KUIToggle.h"

namespace Kelto::Settings::Views::Sections {

REGISTER_TYPE(SettingsSection, UI::KUIExpandableSection);
REGISTER_TYPE(ToggleSwitchSection, SettingsSection);
REGISTER_TYPE(MusicSection, ToggleSwitchSection);
REGISTER_TYPE(SoundEffectsSection, ToggleSwitchSection);
REGISTER_TYPE(VoiceoversSection, ToggleSwitchSection);
REGISTER_TYPE(AdvertisementsSection, SettingsSection);
REGISTER_TYPE(HowToPlaySection, SettingsSection);
REGISTER_TYPE(PrivacyPolicySection, HowToPlaySection);
REGISTER_TYPE(CreditsSection, SettingsSection);
REGISTER_TYPE(ResetSection, SettingsSection);

using Configurations::UserPreferences;

// Each reference may be absent from a scene, which is why the code tests it before use.
void SettingsSection::Describe(Fields<SettingsSection>& fields) {
    fields.Optional("background", &SettingsSection::Background);
    fields.Optional("label", &SettingsSection::Label);
    fields.Optional("sectionContainer", &SettingsSection::SectionContainer);
    fields.Optional("sectionId", &SettingsSection::SectionId);
}

// Rows attach their listeners in `RegisterDelegates`, which runs here once the base is enabled.
// Whatever is added there has to be removed in `UnregisterDelegates`, or a disabled row would go
// on reacting.
void SettingsSection::WhenEnabled() {
    KUIExpandableSection::WhenEnabled();
    RegisterDelegates();
}

void SettingsSection::WhenDisabled() {
    KUIExpandableSection::WhenDisabled();
    UnregisterDelegates();
}

// The configuration is stored first because `IsSectionEnabled` reads it. A null one counts as not
// enabled, so `Initialize` is reached from here only with a real configuration and its overrides
// may dereference it.
void SettingsSection::SetConfiguration(const std::shared_ptr<SettingsConfiguration>& configuration) {
    _configuration = configuration;
    if (IsSectionEnabled())
        Initialize(configuration);
    else
        SetSectionActive(false);
}

bool SettingsSection::IsSectionEnabled() const { return _configuration && _configuration->IsSectionEnabled(SectionId); }

void SettingsSection::UpdateEnabledStatus() { SetSectionActive(IsSectionEnabled()); }

void SettingsSection::SetSectionActive(bool isActive) {
    // Leaving early when nothing changes also spares the list a needless new layout.
    if (!SectionContainer || SectionContainer->GetObject().IsActiveSelf() == isActive) return;
    SectionContainer->GetObject().SetActive(isActive);
    // A row that goes away cannot ask for the list to be laid out again itself; its list can.
    if (const Ref<RectTransform> list = SectionContainer->GetParentRect()) LayoutRebuilder::MarkForRebuild(*list);
}

// A null style, or a missing background or label, leaves the present colours as they are.
void SettingsSection::SetStyle(const std::shared_ptr<UI::KUIStyleResource>& style) {
    if (!style) return;
    if (Background) Background->SetColor(style->NeutralColor);
    if (Label) Label->SetColor(style->ButtonTextColors.NormalColor);
}

void ToggleSwitchSection::Describe(Fields<ToggleSwitchSection>& fields) {
    fields.Optional("toggleSwitch", &ToggleSwitchSection::_toggleSwitch);
}

void ToggleSwitchSection::WhenCreated() {
    SettingsSection::WhenCreated();
    // Before any listener is attached, so that showing the stored value writes nothing.
    if (_toggleSwitch) _toggleSwitch->SetIsOn(LoadState());
}

// Attached only while the row is enabled, so a switch changed at other times is shown but not
// saved.
void ToggleSwitchSection::RegisterDelegates() {
    if (_toggleSwitch) _toggleSwitch->ValueChanged.AddOnce(this, &ToggleSwitchSection::OnValueChanged);
}

void ToggleSwitchSection::UnregisterDelegates() {
    if (_toggleSwitch) _toggleSwitch->ValueChanged.Remove(this, &ToggleSwitchSection::OnValueChanged);
}

bool MusicSection::LoadState() const { return UserPreferences::IsMusicEnabled(); }
void MusicSection::SaveState(bool isOn) { UserPreferences::SetMusicEnabled(isOn); }
bool SoundEffectsSection::LoadState() const { return UserPreferences::IsSoundEffectsEnabled(); }

// Takes one of two ways. Turning on, or turning off with no press sound or audio manager, goes
// through the full setter at once. Turning off with a press to be heard stores the value now and
// mutes later. With a press of length 0.3, the mute comes 0.3 after the change; if the switch is
// turned on again after 0.1, the delayed step finds the effects enabled and does nothing.
void SoundEffectsSection::SaveState(bool isOn) {
    const Ref<UI::SoundButtonEffect> effect =
        GetToggleSwitch() ? GetToggleSwitch()->GetObject().GetComponent<UI::SoundButtonEffect>() : nullptr;
    const auto press = effect ? effect->GetPressedSoundEffect() : nullptr;
    if (isOn || !press || Audio::AudioManager::IsInstanceNull()) {
        // Has to precede the playing below, which needs the effects to be back on to be heard.
        UserPreferences::SetSoundEffectsEnabled(isOn);
        if (isOn && press && !Audio::AudioManager::IsInstanceNull())
            Audio::AudioManager::Instance()->PlayUISFX(press, true);
        return;
    }
    // Stored at once; quiet only once the press has been heard, unless the switch is back on by then.
    UserPreferences::Save(UserPreferences::GetSoundEffectsEnabledKey(), false);
    // The callback captures nothing of this row, so it can run after the row is destroyed. It
    // looks at the preference and the audio manager again, because both may have changed during
    // the wait.
    Tween::After(press->GetLength(), Callback<>([] {
                     if (!UserPreferences::IsSoundEffectsEnabled() && !Audio::AudioManager::IsInstanceNull())
                         Audio::AudioManager::Instance()->MuteSFX(true);
                 }));
}

bool VoiceoversSection::LoadState() const { return UserPreferences::IsVoiceoversEnabled(); }
void VoiceoversSection::SaveState(bool isOn) { UserPreferences::SetVoiceoversEnabled(isOn); }

void AdvertisementsSection::Describe(Fields<AdvertisementsSection>& fields) {
    fields.Optional("advertisementsToggle", &AdvertisementsSection::_advertisementsToggle);
}

// The stored value is shown before `RegisterDelegates` attaches the listener, as in
// `ToggleSwitchSection`, so that showing it does not write it back.
void AdvertisementsSection::WhenCreated() {
    SettingsSection::WhenCreated();
    if (_advertisementsToggle) _advertisementsToggle->SetIsOn(UserPreferences::IsAdvertisementsEnabled());
}

void AdvertisementsSection::RegisterDelegates() {
    if (_advertisementsToggle)
        _advertisementsToggle->ValueChanged.AddOnce(this, &AdvertisementsSection::OnValueChanged);
}

void AdvertisementsSection::UnregisterDelegates() {
    if (_advertisementsToggle) _advertisementsToggle->ValueChanged.Remove(this, &AdvertisementsSection::OnValueChanged);
}

void AdvertisementsSection::OnValueChanged(bool isOn) { UserPreferences::SetAdvertisementsEnabled(isOn); }

namespace {

/// The key's text, none without a service or a key.
std::string FindText(const std::string& key) {
    if (key.empty()) return "";
    const auto service = CoreServices::Get<Localization::ILocalizationService>();
    return service ? service->FindText(key).value_or("") : "";
}

}

void HowToPlaySection::Describe(Fields<HowToPlaySection>& fields) {
    fields.Optional("expandableSection", &HowToPlaySection::_expandableSection);
    fields.Optional("contentDisplay", &HowToPlaySection::_contentDisplay);
}

// A question "A\nB" with the answer "C" becomes "<b>A</b>\n<b>B</b>\nC". Each line gets its own
// pair of bold marks, so no mark spans a line break. Pairs keep the order of the map.
std::string HowToPlaySection::BuildText(const OrderedMap<std::string, std::string>& questionsToAnswers) {
    std::string text;
    for (const auto& [questionKey, answerKey] : questionsToAnswers) {
        const std::string answer = FindText(answerKey);
        const std::string question = FindText(questionKey);
        // Both texts are required: a question alone or an answer alone is not shown.
        if (!answer.empty() && !question.empty()) {
            for (const std::string& line : Strings::Split(question, '\n'))
                text += fmt::format("<b>{}</b>\n", line);
            text += answer + "\n";
        }
        // Parts the pairs with an empty line. It is added for a left-out pair as well, so one in
        // the middle widens the gap by a line; those at the ends are trimmed below.
        text += "\n";
    }
    // Trims line breaks at both ends. For "\nab\n" the first other character is at 1 and the last
    // at 2, which gives the length 2 - 1 + 1 = 2. A text that is empty or holds nothing but line
    // breaks has no such character and gives "".
    const size_t first = text.find_first_not_of('\n');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of('\n') - first + 1);
}

void HowToPlaySection::WhenCreated() {
    SettingsSection::WhenCreated();
    // Heard from creation to destruction, unlike the listeners in `RegisterDelegates`, which come
    // and go with enabling.
    if (_expandableSection) _expandableSection->OpenStarted.AddOnce(this, &HowToPlaySection::OnExpandableOpenStarted);
}

void HowToPlaySection::WhenDestroyed() {
    if (_expandableSection) _expandableSection->OpenStarted.Remove(this, &HowToPlaySection::OnExpandableOpenStarted);
    SettingsSection::WhenDestroyed();
}

// Only prepares the text. Laying it out waits for the first opening, so a row that is never opened
// does not pay for it unless the language changes.
void HowToPlaySection::Initialize(const std::shared_ptr<SettingsConfiguration>& configuration) {
    _content = BuildContent(*configuration);
}

std::string HowToPlaySection::BuildContent(const SettingsConfiguration& configuration) const {
    return BuildText(configuration.GetHowToPlay());
}

// Replaces just the source of the text; the opening, the change of language and the sizing are
// those of `HowToPlaySection`.
std::string PrivacyPolicySection::BuildContent(const SettingsConfiguration& configuration) const {
    return configuration.GetPrivacyPolicy();
}

void HowToPlaySection::RegisterDelegates() {
    if (_contentDisplay) _contentDisplay->LayoutCompleted.AddOnce(this, &HowToPlaySection::OnLayoutCompleted);
    if (const auto service = CoreServices::Get<Localization::ILocalizationService>())
        service->LocaleUpdated.AddOnce(this, &HowToPlaySection::OnLocaleUpdated);
}

void HowToPlaySection::UnregisterDelegates() {
    if (_contentDisplay) _contentDisplay->LayoutCompleted.Remove(this, &HowToPlaySection::OnLayoutCompleted);
    if (const auto service = CoreServices::Get<Localization::ILocalizationService>())
        service->LocaleUpdated.Remove(this, &HowToPlaySection::OnLocaleUpdated);
}

// Both callers pass `_content` itself, so clearing it empties `value` too and has to stay after
// the text is handed over. An empty value marks a text already shown and leaves the display alone.
void HowToPlaySection::SetDisplayContent(const std::string& value) {
    // Laid out once: later openings keep what is shown.
    if (!value.empty() && _contentDisplay) _contentDisplay->SetContent(value);
    _content.clear();
}

// The copy was dropped once shown, so the text is built anew from the configuration. It goes to
// the display at once, even if the row has not been opened yet.
void HowToPlaySection::OnLocaleUpdated(const Localization::Locale&) {
    if (!GetConfiguration()) return;
    _content = BuildContent(*GetConfiguration());
    SetDisplayContent(_content);
}

void HowToPlaySection::EachFrame() {
    // `OnLayoutCompleted` only raises this flag, so several layouts finished between two frames
    // lead to a single update.
    if (!_isConstraintsUpdateRequested) return;
    _isConstraintsUpdateRequested = false;
    // The open body takes the height of the text laid out in the frame before.
    if (_expandableSection) _expandableSection->UpdateConstraints();
}

void CreditsSection::Describe(Fields<CreditsSection>& fields) {
    fields.Optional("expandableSection", &CreditsSection::_expandableSection);
    fields.Optional("contentDisplay", &CreditsSection::_contentDisplay);
}

void CreditsSection::WhenCreated() {
    SettingsSection::WhenCreated();
    if (_expandableSection) _expandableSection->OpenStarted.AddOnce(this, &CreditsSection::OnExpandableOpenStarted);
}

void CreditsSection::WhenDestroyed() {
    if (_expandableSection) _expandableSection->OpenStarted.Remove(this, &CreditsSection::OnExpandableOpenStarted);
    SettingsSection::WhenDestroyed();
}

void CreditsSection::Initialize(const std::shared_ptr<SettingsConfiguration>& configuration) {
    _content = configuration->GetCredits();
}

// Clearing the text makes later openings do nothing until `Initialize` fills it again from a
// configuration.
void CreditsSection::OnExpandableOpenStarted() {
    if (!_content.empty() && _contentDisplay) _contentDisplay->SetContent(_content);
    _content.clear();
}

void ResetSection::Describe(Fields<ResetSection>& fields) {
    fields.Optional("resetButton", &ResetSection::_resetButton);
}

// The handler is looked up at each call, so registering one later shows the row at the next
// `UpdateEnabledStatus`, not by itself.
bool ResetSection::IsSectionEnabled() const {
    return SettingsSection::IsSectionEnabled() && SettingsConfiguration::GetResetHandler();
}

void ResetSection::RegisterDelegates() {
    if (_resetButton) _resetButton->Released.AddOnce(this, &ResetSection::OnResetButtonReleased);
}

void ResetSection::UnregisterDelegates() {
    if (_resetButton) _resetButton->Released.Remove(this, &ResetSection::OnResetButtonReleased);
}

void ResetSection::OnResetButtonReleased(UI::IKUIButton&) {
    // Asked for again at the press, because the handler may have been withdrawn since the row was
    // shown. The press only opens the confirmation prompt; what follows is up to the handler.
    if (const auto& handler = SettingsConfiguration::GetResetHandler()) handler->ShowConfirmationPrompt();
}

}

namespace Kelto::Settings::Views::ViewComponents {

REGISTER_TYPE(AdvertisementsSectionViewComponent, Flow::ViewComponent);

void AdvertisementsSectionViewComponent::Describe(Fields<AdvertisementsSectionViewComponent>& fields) {
    fields.Optional("sectionContainer", &AdvertisementsSectionViewComponent::_sectionContainer);
}

// Acts on the container directly rather than through `AdvertisementsSection`, so the configuration
// is not consulted here.
void AdvertisementsSectionViewComponent::OnFocusGain() {
    ViewComponent::OnFocusGain();
    if (_sectionContainer) _sectionContainer->GetObject().SetActive(true);
}

}
