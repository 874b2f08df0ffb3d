/*
 * Holds what the settings area shows and links to, and brings it up at start-up. The initializer
 * takes the built-in asset or a fresh object, loads it together with its text documents, publishes
 * it in a static pointer and then applies the stored preferences to audio. Loading also hands the
 * preference keys to UserPreferences, so it has to come before the preferences are read. Updates
 * of the text documents are passed on through the configuration's own event, and the reset prompt
 * runs its handler's actions after a confirmation.
 */
#include "framework/gates/settings/SettingsConfiguration.h"

#include "engine/core/TypeName.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/ICloudSaving.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/settings/UserPreferences.h"
#include "framework/gates/settings/documents/SettingsDocuments.h"
#include "framework/gates/webviews/NativeWebViewManager.h"
#include "framework/ui/dialogs/DialogBuilder.h"
#include "framework/ui/dialogs/DialogPromptView.h"

namespace Kelto::Settings::Configurations {

REGISTER_TYPE(SettingsConfiguration, FilterableConfiguration);

// The local static is built on the first call, so the member initialiser of ESRBLogo can rely on
// it however early a configuration is constructed.
const SettingsConfiguration::ExternalLogo& SettingsConfiguration::Defaults::ESRB() {
    static const ExternalLogo logo{true, true, "https://www.esrb.org/EPCConfirm/", false};
    return logo;
}

void SettingsConfiguration::Describe(Fields<SettingsConfiguration>& fields) {
    fields.Optional("ageGateFlowAction", &SettingsConfiguration::_ageGateFlowAction);
    fields.Optional("homeButtonFlowAction", &SettingsConfiguration::_homeButtonFlowAction);
    fields.Optional("facebookUrl", &SettingsConfiguration::_facebookUrl);
    fields.Optional("youtubeUrl", &SettingsConfiguration::_youtubeUrl);
    fields.Optional("mobileDataPreferenceKey", &SettingsConfiguration::_mobileDataPreferenceKey);
    fields.Optional("musicPreferenceKey", &SettingsConfiguration::_musicPreferenceKey);
    fields.Optional("soundEffectsPreferenceKey", &SettingsConfiguration::_soundEffectsPreferenceKey);
    fields.Optional("voiceoversPreferenceKey", &SettingsConfiguration::_voiceoversPreferenceKey);
    fields.Optional("shouldUseAgeGate", &SettingsConfiguration::ShouldUseAgeGate);
    fields.Optional("showESRB", &SettingsConfiguration::ShowESRB);
    fields.Optional("customButtons", &SettingsConfiguration::_customButtons);
}

SettingsFunctionHandler::SettingsFunctionHandler(const std::vector<Callback<>>& actions) {
    for (const Callback<>& action : actions)
        Actions.Add(action);
}

void SettingsFunctionHandler::TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters) {
    if (action.empty() || FlowManager::IsInstanceNull()) return;
    FlowManager::Instance()->TriggerAction(action, parameters, {}, eLoadMode::ADDITIVE);
}

// The handler must be owned by a shared_ptr. Otherwise weak_from_this gives an empty pointer, and
// confirming would close the prompt without running anything.
void ResetHandler::ShowConfirmationPrompt() {
    UI::DialogBuilder builder;
    builder.IsLocalized = true;
    builder.ConfirmButtonText = "CONFIRM_BUTTON_MSG";
    builder.CancelButtonText = "CANCEL_BUTTON_MSG";
    builder.MessageText = "RESET_ALL_CONFIRM_MSG";
    builder.Cancelled.Add(Unowned([] { TriggerFlowAction(UI::DialogPromptView::FlowActions::Close); }));
    // The prompt outlives the row that asked for it.
    builder.Confirmed.Add(Unowned([self = weak_from_this()] {
        TriggerFlowAction(UI::DialogPromptView::FlowActions::Close);
        // The locked pointer keeps the handler alive until its actions have run, even if one of
        // them replaces the static reset handler.
        if (const auto handler = self.lock()) handler->InvokeActions();
    }));
    builder.ShowDialog();
}

namespace {

/// Creates the document when there is none, then loads it.
template <class T>
void LoadDocument(std::shared_ptr<T>& document) {
    // A document is created on the first load and reused afterwards, so pointers and subscriptions
    // to it stay valid across reloads.
    if (!document) document = DynamicConfiguration::Create<T>();
    document->Load();
}

}

void SettingsConfiguration::Load() {
    FilterableConfiguration::Load();
    // Listening stops while the documents load, so an update raised during this batch is not
    // passed on once per document.
    ForwardDocumentUpdates(false);
    LoadDocument(_creditsConfiguration);
    LoadDocument(_helpConfiguration);
    // The legal texts would otherwise wait for the configuration server to come up, which may be past already.
    LoadDocument(_privacyPolicyConfiguration);
    LoadDocument(_userAgreementConfiguration);
    LoadDocument(_helpAndFaqConfiguration);
    ForwardDocumentUpdates(true);
    // The keys may come from the asset's fields, so they are handed over on every load instead of
    // relying on the defaults in UserPreferences.
    SetUserPreferenceKeys();
}

// Before the first Load there are no documents yet, and this subscribes to nothing; Load does it
// then.
void SettingsConfiguration::WhenEnabled() {
    FilterableConfiguration::WhenEnabled();
    ForwardDocumentUpdates(true);
}

void SettingsConfiguration::WhenDisabled() {
    ForwardDocumentUpdates(false);
    FilterableConfiguration::WhenDisabled();
}

// Subscribes to or leaves all five documents through their common base. OnDocumentUpdated raises
// this object's Updated with the document as argument, so a listener of Updated must be ready for
// a configuration that is not a SettingsConfiguration.
void SettingsConfiguration::ForwardDocumentUpdates(bool isListening) {
    DynamicConfiguration* const documents[] = {_creditsConfiguration.get(), _helpConfiguration.get(),
                                               _privacyPolicyConfiguration.get(), _userAgreementConfiguration.get(),
                                               _helpAndFaqConfiguration.get()};
    for (DynamicConfiguration* document : documents) {
        if (!document) continue;
        auto& updated = document->Updated;
        if (isListening)
            updated.AddOnce(this, &SettingsConfiguration::OnDocumentUpdated);
        else
            updated.Remove(this, &SettingsConfiguration::OnDocumentUpdated);
    }
}

std::string SettingsConfiguration::GetCredits() const {
    return _creditsConfiguration ? _creditsConfiguration->GetContent() : "";
}

OrderedMap<std::string, std::string> SettingsConfiguration::GetHowToPlay() const {
    return _helpConfiguration ? _helpConfiguration->GetHowToPlay() : OrderedMap<std::string, std::string>();
}

std::string SettingsConfiguration::GetPrivacyPolicyTitle() const {
    return _privacyPolicyConfiguration ? _privacyPolicyConfiguration->GetTitle() : "";
}

std::string SettingsConfiguration::GetPrivacyPolicy() const {
    return _privacyPolicyConfiguration ? _privacyPolicyConfiguration->GetText() : "";
}

std::string SettingsConfiguration::GetUserAgreementTitle() const {
    return _userAgreementConfiguration ? _userAgreementConfiguration->GetTitle() : "";
}

std::string SettingsConfiguration::GetUserAgreement() const {
    return _userAgreementConfiguration ? _userAgreementConfiguration->GetText() : "";
}

std::string SettingsConfiguration::GetHelpAndFaqTitle() const {
    return _helpAndFaqConfiguration ? _helpAndFaqConfiguration->GetTitle() : "";
}

std::string SettingsConfiguration::GetHelpAndFaq() const {
    return _helpAndFaqConfiguration ? _helpAndFaqConfiguration->GetText() + GetMoreFaqUrl() : "";
}

// The address comes from the help document rather than from this one's own links; the shared
// address stands in while that document is missing. GetHelpAndFaq appends the same result to its
// text.
std::string SettingsConfiguration::GetMoreFaqUrl() const {
    return _helpConfiguration ? _helpConfiguration->GetHelpAndFaqUrl()
                              : Help::HelpConfiguration::GetSharedHelpAndFaqUrl().GetUrl();
}

// The keys are static in UserPreferences, so the configuration loaded last decides them for the
// whole process.
void SettingsConfiguration::SetUserPreferenceKeys() const {
    UserPreferences::SetMobileDataEnabledKey(_mobileDataPreferenceKey);
    UserPreferences::SetMusicEnabledKey(_musicPreferenceKey);
    UserPreferences::SetSoundEffectsEnabledKey(_soundEffectsPreferenceKey);
    UserPreferences::SetVoiceoversEnabledKey(_voiceoversPreferenceKey);
}

// Facebook and Youtube are plain texts, while the map-backed links are resolved at the time of the
// call, so callers should ask again rather than keep the result. None and unknown values give an
// empty text.
std::string SettingsConfiguration::GetUrl(SettingsUrlType type) const {
    switch (type) {
    case SettingsUrlType::Kelto: return _keltoUrl.GetUrl();
    case SettingsUrlType::Facebook: return _facebookUrl;
    case SettingsUrlType::MoreApps: return _moreAppsUrl.GetUrl();
    case SettingsUrlType::MoreFaq: return GetMoreFaqUrl();
    case SettingsUrlType::PrivacyPolicy: return _privacyPolicyUrl.GetUrl();
    case SettingsUrlType::UserAgreement: return _userAgreementUrl.GetUrl();
    case SettingsUrlType::Youtube: return _youtubeUrl;
    default: return "";
    }
}

bool SettingsConfiguration::IsSectionEnabled(const std::string& id) const {
    if (id.empty()) return true;
    // Ids are matched whole, with no notion of parent and child: with "AUDIO" in the list,
    // "AUDIO_MUSIC" still counts as enabled.
    return !_disabledSectionIds.contains(id) && !CustomDisabledSectionIds().contains(id);
}

namespace {

// A missing key leaves the map as it was, so addresses from the asset or an earlier load survive.
void LoadUrlMap(UrlMap& map, const Hashtable& values, const char* key) {
    if (const Hashtable* table = FindTable(values, key)) map.Load(*table);
}

}

// The logo arrives as JSON text inside the JSON document, hence the second decode. No text at all
// restores the defaults, undecodable text changes nothing, and an object replaces the logo as a
// whole.
void SettingsConfiguration::LoadESRBLogo(const Hashtable& values) {
    const std::string* text = nullptr;
    if (const JsonValue* value = FindValue(values, Keys::ESRB)) text = value->AsText();
    if (!text) {
        ESRBLogo = Defaults::ESRB();
        return;
    }
    const JsonValue decoded = Json::KeltoJson::JSONDecode(*text);
    // The success flag describes the latest decode, so it is read straight after it. The table
    // pointer leads into the decoded value, which must therefore live until the logo is filled in.
    const Hashtable* logo = Json::KeltoJson::LastDecodeSuccessful() ? decoded.AsTable() : nullptr;
    // A broken logo text must not cost the rest of the document: the logo stays as it was.
    if (!logo) {
        Log::Error("Settings: the \"ESRB\" text is not a JSON object; the logo keeps its settings.");
        return;
    }
    // Fields left out become false or empty instead of taking the defaults: {"Show": true} gives a
    // visible logo that cannot be tapped and has no address.
    ESRBLogo = {GetValue(*logo, "Show", false), GetValue(*logo, "CanTap", false),
                GetValue<std::string>(*logo, "Url", ""), GetValue(*logo, "UseAgeGate", false)};
}

void SettingsConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    if (values.empty()) return;
    // Cleared after the empty check, so an empty document keeps the old list, while a filled one
    // replaces it and sections it no longer names come back.
    _disabledSectionIds.clear();
    LoadUrlMap(_privacyPolicyUrl, values, Keys::PrivacyPolicy);
    LoadUrlMap(_userAgreementUrl, values, Keys::UserAgreement);
    LoadUrlMap(_keltoUrl, values, Keys::KeltoURL);
    _facebookUrl = GetValue(values, Keys::FacebookURL, _facebookUrl);
    _youtubeUrl = GetValue(values, Keys::YoutubeURL, _youtubeUrl);
    LoadUrlMap(_moreAppsUrl, values, Keys::MoreAppsURL);
    // Unlike the links above, an absent flag does not keep its present value but turns true.
    ShouldUseAgeGate = GetValue(values, Keys::ShouldUseAgegate, true);
    ShowESRB = GetValue(values, Keys::ShowESRB, true);
    LoadESRBLogo(values);
    if (const ArrayList* disabled = FindList(values, Keys::DisabledSections))
        for (const JsonValue& id : *disabled)
            if (const std::string* text = id.AsText()) _disabledSectionIds.insert(*text);
}

}

namespace Kelto::Settings::Initialization {

using Configurations::SettingsConfiguration;
using Configurations::UserPreferences;

REGISTER_TYPE(SettingsInitializer, ModuleInitializer);

// The order matters: the configuration's Load sets the preference keys, UserPreferences::Load then
// reads under those keys, and the audio managers are set from the result.
void SettingsInitializer::InitializeModule() {
    std::shared_ptr<SettingsConfiguration> configuration = Resources::Load<SettingsConfiguration>(ResourcePath);
    if (configuration)
        configuration->SetName("Settings");
    else {
        // Without the asset the settings start from the defaults in the class, and the object is
        // named after its type.
        configuration = DynamicConfiguration::Create<SettingsConfiguration>();
        configuration->SetName(SimpleTypeName(typeid(SettingsConfiguration)));
    }
    configuration->Load();
    s_Configuration = configuration;
    WebViews::NativeWebViewTelemetry::PrivacyPolicyUrl =
        s_Configuration->GetUrl(Configurations::SettingsUrlType::PrivacyPolicy);
    s_Configuration->Updated.AddOnce(&SettingsInitializer::OnConfigurationUpdated);

    UserPreferences::Load();
    if (const auto cloud = CoreServices::Get<Saving::ICloudSaving>())
        cloud->AddReadComplete(Callback<>([] { UserPreferences::Load(); }));

    if (!Audio::AudioManager::IsInstanceNull()) {
        auto audio = Audio::AudioManager::Instance();
        // The preferences say "enabled" and the setters say "muted", hence the negation for music
        // and effects but not for voiceovers.
        audio->SetMusicMuted(!UserPreferences::IsMusicEnabled());
        audio->SetSFXMuted(!UserPreferences::IsSoundEffectsEnabled());
        audio->SetVOEnabled(UserPreferences::IsVoiceoversEnabled());
    }
    if (!Audio::Voiceovers::VoiceoverManager::IsInstanceNull())
        Audio::Voiceovers::VoiceoverManager::Instance()->SetEnabled(UserPreferences::IsVoiceoversEnabled());
    OnSuccess();
}

// Does nothing while nobody listens. Updates forwarded from the text documents also arrive here;
// they fail the cast and are dropped, so listeners receive settings objects only.
void SettingsInitializer::OnConfigurationUpdated(DynamicConfiguration& configuration) {
    if (ConfigurationUpdated.IsEmpty()) return;
    auto* settings = dynamic_cast<SettingsConfiguration*>(&configuration);
    if (!settings) return;
    s_Configuration = std::static_pointer_cast<SettingsConfiguration>(settings->shared_from_this());
    ConfigurationUpdated(s_Configuration);
}

}
