/*
 * Runs the legal step of the launch flow and moves on to the next action when it is done.
 * LegalView picks the plain or the rich notice, puts an age gate before the rich one when
 * configured, and opens the dialog through a builder. LegalPromptView fills that dialog from the
 * builder's flow parameters, where the presence of MessageKey selects the plain message.
 * Confirming saves the notice as seen before the flow continues, and a notice that is not due
 * continues at once. The observer at the end reports the gate's opening, attempts and closing to
 * telemetry.
 */
#include "framework/gates/legal/LegalViews.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/description/ViewNode.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGate.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/legal/LegalLinks.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/dialogs/DialogBuilder.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"

#include <climits>

namespace Kelto::Legal::Views {

REGISTER_TYPE(LegalView, Flow::View);
REGISTER_TYPE(LegalPromptView, Kelto::UI::DialogPromptView);

using Kelto::AgeGates::AgeGateBuilder;
using Kelto::AgeGates::AgeGateChallengeType;

namespace {

void TriggerFlowAction(const std::string& action) {
    // An empty action or an absent flow manager makes this a quiet no-op, so callers need not
    // check either.
    if (action.empty() || FlowManager::IsInstanceNull()) return;
    FlowManager::Instance()->TriggerAction(action, {}, {}, eLoadMode::ADDITIVE);
}

// Null until the manager has been initialized, so callers check it or rely on a ShouldShow answer
// that already has.
const LegalPopupConfiguration* GetConfiguration() { return LegalRequirementsManager::GetConfiguration().get(); }

}

void LegalView::Describe(Fields<LegalView>&) {}

std::string LegalView::ReadNextAction() const {
    if (FlowManager::IsInstanceNull()) return "";
    const Ref<Flow::View> current = FlowManager::Instance()->GetCurrentView();
    // The current view's parameter comes first, and this view's own parameters serve when it is
    // absent.
    const std::any value = current ? current->GetParameter(NextActionKey) : std::any();
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, which leads to the fallback below.
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    return GetValue<std::string>(m_Parameters, NextActionKey);
}

void LegalView::OnViewOpened() {
    View::OnViewOpened();
    // Read before a gate or dialog opens, because the answer depends on which view is current.
    _actionKey = ReadNextAction();
    if (ShouldUseLegacyLegalPrompt()) {
        _isModernPopup = false;
        TryShowLegacyLegalPopup();
    } else {
        _isModernPopup = true;
        // The clock starts before the gate, so the reported duration includes the time spent
        // answering it.
        _internalStartTime = Time::Now();
        TryShowLegalPopup();
    }
}

bool LegalView::ShouldUseLegacyLegalPrompt() const {
    const LegalPopupConfiguration* configuration = GetConfiguration();
    // No configuration also means the plain path, where ShouldShowPopup answers false and the flow
    // moves on.
    return !configuration || !configuration->GetUseNewPopup();
}

void LegalView::TryShowLegacyLegalPopup() {
    _actionKey = ReadNextAction();
    if (!LegalRequirementsManager::ShouldShowPopup()) {
        // Nothing to show still has to trigger the next action, or the launch flow would stop
        // here.
        OnClose();
        return;
    }
    // Safe to dereference, since ShouldShowPopup is true only when a configuration exists.
    const LegalPopupConfiguration& configuration = *GetConfiguration();
    Kelto::UI::DialogBuilder builder;
    // ActionKey opens the dialog, whereas the member _actionKey holds where the flow goes after
    // it.
    builder.FlowAction = ActionKey;
    builder.IsLocalized = true;
    builder.TitleText = configuration.GetTitleKey();
    builder.MessageText = configuration.GetMessageKey();
    builder.ConfirmButtonText = "LEGAL_POPUP_CONFIRM";
    builder.IsCloseButtonActive = configuration.GetShowCloseButton();
    builder.IsBackgroundButtonEnabled = false;
    // The prompt view casts this back to exactly a shared pointer to LegalPopupConfiguration; any
    // other type stored here would read as no configuration.
    builder.FlowParameters[LegalPromptView::ConfigKey] = LegalRequirementsManager::GetConfiguration();
    // The prompt view tests only whether this key is present, so even false would select the plain
    // message.
    builder.FlowParameters[LegalPromptView::MessageKey] = true;
    builder.Closed.Add(this, &LegalView::OnClose);
    // Confirming goes on through OnConfirmed, which saves and then calls OnClose itself, while
    // closing skips the save and leaves the notice due.
    builder.Confirmed.Add(this, &LegalView::OnConfirmed);
    LegalPopupTelemetry::LogEvent(LegalPopupTelemetry::PopupShown);
    builder.ShowDialog();
}

void LegalView::TryShowLegalPopup() {
    if (!LegalRequirementsManager::ShouldShowUpdate()) {
        OnClose();
        return;
    }
    // Without a gate the notice opens directly, through the same method that a passed gate calls.
    if (!GetConfiguration()->GetUseAgeGate()) {
        OnParentalGateCompleted();
        return;
    }
    // The wording depends on whether any notice was confirmed before, in this version or an
    // earlier one.
    const std::string instruction = LegalRequirementsManager::HasSeenLegalPrompt() ? "UPDATE_MESSAGE_GROWNUP_REQUIRED"
                                                                                   : "FIRST_MESSAGE_GROWNUP_REQUIRED";
    AgeGateBuilder builder;
    // The same key is the gate's title and the text id in the observer's events, so the two must
    // stay equal.
    builder.ChallengeObserver = std::make_shared<AgeGates::LegalAgeGateChallengeObserver>(instruction);
    builder.TitleMessage = instruction;
    builder.ChallengeType = AgeGateChallengeType::Multiplication;
    // Wrong answers practically never use up the tries, so a grown-up can go on until one is
    // right.
    builder.MaxAttempts = INT_MAX;
    builder.ShowChallengeMessage = true;
    // With the close buttons and the leaving prompt off, the gate offers no way around the
    // question.
    builder.ShowCloseButton = false;
    builder.ShowLeavingAgeGate = false;
    builder.FullScreenCloseButtonEnabled = false;
    // These three work as a set: opening changes the back behaviour, success shows the notice, and
    // closing puts the back behaviour back.
    builder.Opened.Add(this, &LegalView::OnParentalGateOpened);
    builder.Succeeded.Add(this, &LegalView::OnParentalGateCompleted);
    builder.Closed.Add(this, &LegalView::OnParentalGateClosed);
    builder.ShowAgeGate();
}

void LegalView::OnParentalGateOpened() {
    // Back on the gate asks to quit the app rather than slipping past the notice.
    if (FlowManager::IsInstanceNull()) return;
    // Valid only from the Opened event, when the gate's node is the current one; earlier this
    // would change another view's node.
    _gateNode = FlowManager::Instance()->GetCurrentViewNode();
    if (!_gateNode) return;
    // The old value is kept before it is overwritten, since the node need not have started with
    // false.
    _gateNodeExitedOnBack = _gateNode->ExitsOnBack;
    _gateNode->ExitsOnBack = true;
}

void LegalView::OnParentalGateClosed(AgeGates::AgeGateChallengeResult) { RestoreExitOnBack(); }

// Runs when the gate closes and again when the view is destroyed. Dropping the node makes the
// second call harmless, where it could otherwise write an old value over a newer one.
void LegalView::RestoreExitOnBack() {
    // The node serves every later gate too, which must go back as usual.
    if (_gateNode) _gateNode->ExitsOnBack = _gateNodeExitedOnBack;
    _gateNode.reset();
}

void LegalView::OnParentalGateCompleted() {
    // Reached only after ShouldShowUpdate has said yes, which requires a configuration.
    const LegalPopupConfiguration& configuration = *GetConfiguration();
    Kelto::UI::DialogBuilder builder;
    builder.FlowAction = ActionKey;
    builder.IsLocalized = true;
    // MessageKey is left out on purpose of the parameters, so the prompt view takes its rich text
    // branch.
    builder.FlowParameters[LegalPromptView::ConfigKey] = LegalRequirementsManager::GetConfiguration();
    builder.Closed.Add(this, &LegalView::OnClose);
    builder.Confirmed.Add(this, &LegalView::OnConfirmed);
    builder.IsCloseButtonActive = configuration.GetShowCloseButton();
    builder.IsBackgroundButtonEnabled = false;
    builder.TitleText = configuration.GetTitleKey();
    builder.ConfirmButtonText = "LEGAL_POPUP_CONFIRM";
    // The first-time message is the starting point and remains whenever the update has no usable
    // text.
    std::string message = configuration.GetModernMessageKey();
    // ShouldShowUpdate has already checked the flag and the texts, so a no here means the saved
    // message key matches the configured one: the player confirmed before and gets the update's
    // wording.
    if (!LegalRequirementsManager::ShouldShowPopup()) {
        const auto update = configuration.GetUpdateMessageKey();
        const auto service = CoreServices::Get<Localization::ILocalizationService>();
        // The update key must be set and have a text; otherwise the dialog would open with an
        // empty message.
        if (update && !update->empty() && service && !service->GetText(*update).empty()) message = *update;
    }
    builder.MessageText = message;
    LegalPopupTelemetry::LogEvent(LegalPopupTelemetry::PopupShown);
    builder.ShowDialog();
}

void LegalView::OnConfirmed() {
    using Tag = LegalPopupConfiguration::LinkTag;
    // Saved before the flow moves on, so a later check already finds this notice confirmed.
    LegalRequirementsManager::SaveLastShown();
    if (_isModernPopup) {
        // The cast drops the fraction, so 12.9 is reported as 12.
        const int duration = static_cast<int>(Time::Now() - _internalStartTime);
        // The tap counts cover the whole run so far, not just this showing of the notice.
        KeltoTelemetry::LogEvent(
            "CloseLegalPopup",
            {{"nb_eula_tapped", std::to_string(LegalRequirementsManager::TimesLinkWasClicked(Tag::Eula))},
             {"nb_privacy_tapped", std::to_string(LegalRequirementsManager::TimesLinkWasClicked(Tag::PrivacyPolicy))},
             {"duration", std::to_string(duration)}},
            true);
    }
    OnClose();
}

void LegalView::OnClose() { TriggerFlowAction(_actionKey); }

void LegalView::WhenDestroyed() {
    // The view can go away while the gate is still open, and the node would then keep its changed
    // back behaviour.
    RestoreExitOnBack();
    View::WhenDestroyed();
}

void LegalPromptView::Describe(Fields<LegalPromptView>& fields) {
    fields.Optional("linkParent", &LegalPromptView::_linkParent);
    fields.Optional("linkAnchor", &LegalPromptView::_linkAnchor);
    fields.Optional("linkTemplate", &LegalPromptView::_linkTemplate);
    fields.Optional("esrbLogo", &LegalPromptView::_esrbLogo);
    fields.Optional("tmpText", &LegalPromptView::_tmpText);
}

void LegalPromptView::OnViewLoaded(const Flow::FlowParameters& parameters) {
    DialogPromptView::OnViewLoaded(parameters);
    const auto found = parameters.find(ConfigKey);
    // The pointer is null when the parameter is missing or of another type, and the shared pointer
    // inside may be null as well, so both are tested before use.
    const auto* configuration =
        found == parameters.end() ? nullptr : std::any_cast<std::shared_ptr<LegalPopupConfiguration>>(&found->second);
    if (configuration && *configuration) {
        // Links are made before the rich text is set up, because SetupRichText hides the two that
        // this step remembers.
        SetupElements((*configuration)->GetLinks());
        if (_esrbLogo) _esrbLogo->GetObject().SetActive((*configuration)->GetEsrbLogo().Show);
    }
    if (found != parameters.end()) {
        // The plain notice shows the dialog's own message and hides the rich text; the branch
        // below does the reverse.
        if (parameters.contains(MessageKey)) {
            if (GetMessageText()) GetMessageText()->GetObject().SetActive(true);
            if (_tmpText) _tmpText->GetObject().SetActive(false);
        } else if (_tmpText) {
            // The user property is set only once the notice date has arrived, so a future notice
            // is not reported early.
            if (LegalRequirementsManager::IsUpdateAvailable() && configuration && *configuration)
                KeltoTelemetry::SetUserProperty("EULA_NOTICE_DATE", (*configuration)->UpdateNoticeDate().ToString());
            SetupRichText(parameters);
            KeltoTelemetry::LogEvent("OpenLegalPopup", {}, true);
        }
    }
    // Remembers the setting as it was at loading, for CloseView to put back.
    _handleMultiTouchCachedValue = Input::IsMultiTouchEnabled();
}

void LegalPromptView::SetupElements(const std::vector<LegalPopupConfiguration::PopupItem>& items) {
    using Tag = LegalPopupConfiguration::LinkTag;
    if (items.empty()) {
        // Hides the whole block, so no empty frame stays on the notice.
        if (_linkParent) _linkParent->SetActive(false);
        return;
    }
    if (!_linkTemplate || !_linkAnchor) return;
    for (const LegalPopupConfiguration::PopupItem& item : items) {
        const Ref<UI::LegalLink> link = Instantiate(_linkTemplate);
        // Keeping the local pose lets the copy sit under the anchor as the template was laid out,
        // rather than holding its world position.
        link->GetObject().SetParent(_linkAnchor, eKeep::LOCAL_POSE);
        // The copy takes over the template's active state, so it is switched on in case the
        // template is kept hidden.
        link->GetObject().SetActive(true);
        link->Setup(item);
        // Only these two kinds are remembered, since they are the ones the rich notice hides;
        // links of other kinds stay visible.
        if (item.GetTag() == Tag::PrivacyPolicy) _ppLink = Ref<SceneObject>(&link->GetObject());
        if (item.GetTag() == Tag::Eula) _eulaLink = Ref<SceneObject>(&link->GetObject());
    }
}

void LegalPromptView::SetupRichText(const Flow::FlowParameters& parameters) {
    const auto service = CoreServices::Get<Localization::ILocalizationService>();
    const auto message = parameters.find(FlowParameterKeys::Text::Message);
    // Leaves before anything is switched, so without a service or a message the dialog stays as
    // the base class set it up.
    if (!service || message == parameters.end()) return;
    if (GetMessageText()) GetMessageText()->GetObject().SetActive(false);
    // The caller has already made sure that the rich text exists.
    _tmpText->GetObject().SetActive(true);
    if (const auto* key = std::any_cast<std::string>(&message->second)) {
        _tmpText->SetLocalizationKey(*key);
        const Vector2Int size = Screen::GetNativeSize();
        // On a portrait screen the size limit doubles, so a maximum of 40 becomes 80. A square
        // screen counts as landscape and keeps its limit.
        if (size.x < size.y) _tmpText->SetMaxSize(_tmpText->GetMaxSize() * 2);
    }
    // In the rich notice both documents are reached through the links inside the text.
    if (_eulaLink) _eulaLink->SetActive(false);
    if (_ppLink) _ppLink->SetActive(false);
}

void LegalPromptView::CloseView(const Flow::FlowParameters& parameters) {
    DialogPromptView::CloseView(parameters);
    // Restored after the base class has closed the view, so whatever changed the setting meanwhile
    // does not outlast the notice.
    Input::SetMultiTouchEnabled(_handleMultiTouchCachedValue);
}

void LegalPromptView::OnCloseButtonReleased(Kelto::UI::IKUIButton&) { TriggerFlowAction(CloseAction); }

}

namespace Kelto::Legal::AgeGates {

namespace {

// A gate without a challenge gives an empty prompt, so the events still go out.
std::string PromptOf(AgeGate& subject) { return subject.GetChallenge() ? subject.GetChallenge()->Prompt : ""; }

std::string TypeOf(AgeGate& subject) {
    return subject.GetChallenge() ? subject.GetChallenge()->GetName() : EnumName(AgeGateChallengeType::Default);
}

using Kelto::AgeGates::AgeGateChallengeType;

}

void LegalAgeGateChallengeObserver::OnChallengePresented(AgeGate& subject) {
    // Each new question starts with no answer, so an old input cannot be reported against it.
    _attemptInput.clear();
    // After the first attempt a new question belongs to the same gate, so the opening is not
    // logged again and the clock keeps running from the first question.
    if (_attemptCount != 0) return;
    _initialChallengeTime = Clock::UtcNow();
    const std::string prompt = PromptOf(subject);
    LogOpenMathGateEvent(TypeOf(subject), &prompt, &InstructionKey);
}

void LegalAgeGateChallengeObserver::OnChallengeAttempted(AgeGate&, const std::string& input) {
    // Kept because the response callback brings only the result, not what was typed; this must
    // therefore run before it.
    _attemptInput = input;
    ++_attemptCount;
}

void LegalAgeGateChallengeObserver::OnChallengeResponseReceived(AgeGate& subject, AgeGateChallengeResult response) {
    const std::string prompt = PromptOf(subject);
    const std::string type = TypeOf(subject);
    const bool didSucceed = response == AgeGateChallengeResult::Success;
    // Every response is logged as an attempt, before it is decided whether the gate is finished.
    LogAttemptMathGateEvent(type, &prompt, &InstructionKey, &_attemptInput, _attemptCount, didSucceed);
    // A wrong answer with tries left is only a retry: the gate stays.
    const auto* challenge = subject.GetChallenge();
    // Two failures against a limit of three are a retry and log no closing; three against three
    // end the gate as "Fail".
    const bool hasFailed = response == AgeGateChallengeResult::Failed && challenge &&
                           challenge->FailedAttemptsCount >= challenge->MaxRetryCount;
    if (!didSucceed && !hasFailed) return;
    // Whole seconds since the first question over all attempts, so 75.8 gives 75. UTC keeps a time
    // zone change out of the result.
    const int duration = static_cast<int>((Clock::UtcNow() - _initialChallengeTime).GetTotalSeconds());
    LogCloseMathGateEvent(type, &prompt, &InstructionKey, duration, didSucceed ? "Success" : "Fail");
}

void LegalAgeGateChallengeObserver::LogOpenMathGateEvent(const std::string& type, const std::string* text,
                                                         const std::string* instructionKey) {
    // A null pointer throws before anything is sent, while an empty text is a valid value, as for
    // a gate without a challenge.
    if (!text) throw ArgumentNullError("text");
    if (!instructionKey) throw ArgumentNullError("instructionKey");
    LegalPopupTelemetry::LogEvent("OpenMathGate", {{"gate_type", ContextID},
                                                   {"gate_value_shown", *text},
                                                   {"math_type", type},
                                                   {"text_string_id", *instructionKey}});
}

void LegalAgeGateChallengeObserver::LogAttemptMathGateEvent(const std::string& type, const std::string* text,
                                                            const std::string* instructionKey,
                                                            const std::string* attemptInput, int attemptCount,
                                                            bool didSucceed) {
    if (!text) throw ArgumentNullError("text");
    if (!instructionKey) throw ArgumentNullError("instructionKey");
    if (!attemptInput) throw ArgumentNullError("attemptInput");
    // Zero is accepted, for a response that came without an attempt; only a negative count is
    // refused.
    if (attemptCount < 0) throw ArgumentOutOfRangeError("attemptCount");
    LegalPopupTelemetry::LogEvent("AttemptMathGate", {{"attempt_count", std::to_string(attemptCount)},
                                                      {"attempt_success", didSucceed ? "TRUE" : "FALSE"},
                                                      {"gate_type", ContextID},
                                                      {"gate_value_input", *attemptInput},
                                                      {"gate_value_shown", *text},
                                                      {"math_type", type},
                                                      {"text_string_id", *instructionKey}});
}

// `response` goes out as the close reason, so its wording is part of the event's data and not just
// a label.
void LegalAgeGateChallengeObserver::LogCloseMathGateEvent(const std::string& type, const std::string* text,
                                                          const std::string* instructionKey, int duration,
                                                          const std::string& response) {
    if (!text) throw ArgumentNullError("text");
    if (!instructionKey) throw ArgumentNullError("instructionKey");
    LegalPopupTelemetry::LogEvent("CloseMathGate", {{"close_reason", response},
                                                    {"duration", std::to_string(duration)},
                                                    {"gate_type", ContextID},
                                                    {"gate_value_shown", *text},
                                                    {"math_type", type},
                                                    {"text_string_id", *instructionKey}});
}

}
