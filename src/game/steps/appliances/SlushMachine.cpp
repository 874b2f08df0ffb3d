/*
 * Runs a slush machine: pressing a bowl's button lets its flavour into a shared nozzle, which
 * sprays it into a glass until the glass is full. A press reaches the machine first, which may
 * refuse it; once admitted, the bowl starts its own line, and that line's STARTED event makes the
 * machine add it to the nozzle. The nozzle keeps two amounts, what has been let in and what has
 * landed, because the spray needs time to reach the surface. The machine adds to the first while
 * bowls pour, and the nozzle moves it to the second. When the filling is over, the nozzle reports
 * Complete and the machine passes this on as GlassFull.
 */
#include "game/steps/appliances/SlushMachine.h"

#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/time/Timer.h"
#include "framework/presentation/geometry/HSLUtility.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/mixtures/DynamicLiquidMixture.h"
#include "game/items/slush/SlushBowl.h"
#include "game/items/slush/SlushFlowMovementController.h"
#include "game/items/slush/SlushMixture.h"
#include "game/presentation/hints/HintAnimation.h"

namespace Kelto::Baking {

REGISTER_TYPE(SlushContainer, SubjectObserver);
REGISTER_TYPE(SlushOutputController, SlushLineController);
REGISTER_TYPE(BrindlewickSlushOutputController, SlushOutputController);
REGISTER_TYPE(SlushMachineController, SubjectObserver);

namespace {

// Null when there is no audio manager, so callers test the result before playing or stopping a
// sound.
Ref<AudioManager> MachineAudio() { return AudioManager::IsInstanceNull() ? nullptr : AudioManager::Instance(); }

using eFlowEvent = SlushFlowMovementController::eSlushFlowMovementEvent;
using eLineEvent = SlushLineController::eLineEvent;

}

// A flavour bowl

void SlushContainer::Describe(Fields<SlushContainer>& fields) {
    fields.Optional("button", &SlushContainer::m_Button);
    fields.Optional("color", &SlushContainer::m_Color);
    fields.Required("lineController", &SlushContainer::m_LineController);
    fields.Optional("mixture", &SlushContainer::m_Mixture);
    fields.Optional("isActive", &SlushContainer::m_IsActive);
    fields.Optional("hint", &SlushContainer::m_Hint);
    fields.Optional("startPouringSFX", &SlushContainer::m_StartPouringSFX);
    fields.Optional("stopPouringSFX", &SlushContainer::m_StopPouringSFX);
}

void SlushContainer::WhenCreated() {
    if (m_Button) m_Button->RegisterObserver(this);
    // The nozzle mixes its colour from what the lines hold, so the bowl's colour has to be on its
    // line before that line reaches the nozzle.
    if (m_LineController) m_LineController->SetSlushColor(m_Color);
}

void SlushContainer::SetColor(Color color) {
    m_Color = color;
    if (m_LineController) m_LineController->SetSlushColor(color);
    if (m_Mixture) m_Mixture->UpdateContentAverageTint(m_Ratio, 0, color);
}

void SlushContainer::WhenStarted() {
    SubjectObserver::WhenStarted();
    if (m_Mixture) m_Mixture->SetMixtureRatio(m_Ratio);
}

void SlushContainer::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    if (m_Button) m_Button->UnregisterObserver(this);
}

void SlushContainer::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    // Once the machine has switched the bowl off, whatever the button sends can end a pour but not
    // begin one.
    if (!m_IsActive) {
        StopSlush();
        return;
    }
    if (!m_Button) return;
    if (m_Button->IsDown(subject, args))
        StartSlush();
    else if (m_Button->IsFired(subject, args) || m_Button->IsUp(subject, args) || m_Button->IsCanceled(subject, args))
        StopSlush();
}

void SlushContainer::StartSlush() {
    // The machine has the last word: on a refusal there is no sound, no line and no change to
    // m_IsPouring.
    if (!m_SlushMachine || !m_SlushMachine->StartSlush(this)) return;
    if (const Ref<AudioManager> audio = MachineAudio(); audio && m_StartPouringSFX) audio->PlaySFX(m_StartPouringSFX);
    m_IsPouring = true;
    if (m_LineController) m_LineController->StartLine();
}

void SlushContainer::StopSlush() {
    // StopSlush also runs for bowls that are not pouring, as in StopAll or on a button release
    // after a refused press. Testing m_IsPouring before it is cleared keeps the stop sound for
    // pours that really began.
    if (const Ref<AudioManager> audio = MachineAudio(); audio && m_StopPouringSFX && m_IsPouring)
        audio->PlaySFX(m_StopPouringSFX);
    m_IsPouring = false;
    if (m_SlushMachine) m_SlushMachine->StopSlush(this);
    if (m_LineController) m_LineController->StopLine(false);
}

void SlushContainer::EachFrame() {
    if (!m_IsPouring) return;
    // An empty bowl goes on pouring; only its look stops changing.
    m_Ratio = Math::Clamp01(m_Ratio - CONTAINER_EMPTY_SPEED * Time::Delta());
    if (m_Mixture) m_Mixture->SetMixtureRatio(m_Ratio);
}

void SlushContainer::WhenAppPaused(bool isPaused) {
    // A pause ends the pour as a release would. Coming back does not resume it; the child has to
    // press again.
    if (isPaused) StopSlush();
}

void SlushContainer::StartHint() {
    if (m_Hint) m_Hint->StartAnimation();
}

void SlushContainer::StopHint() {
    if (m_Hint) m_Hint->StopAnimation();
}

void SlushContainer::ResetHint() {
    if (!m_Hint) return;
    m_Hint->StopAnimation();
    m_Hint->StartAnimation();
}

// The nozzle

void SlushOutputController::Describe(Fields<SlushOutputController>& fields) {
    fields.Optional("particleSystem", &SlushOutputController::m_ParticleSystem);
    fields.Optional("fillCompleteValue", &SlushOutputController::m_FillCompleteValue);
}

// Lets one frame's worth of slush in, before it has landed. The machine takes false as the sign to
// shut all the bowls off.
bool SlushOutputController::TryFill() {
    if (!CanFill()) return false;
    m_FutureFillRatio = Math::Clamp01(m_FutureFillRatio + m_FillSpeed * Time::Delta());
    return true;
}

void SlushOutputController::Fill() {
    const float step = m_FillSpeed * Time::Delta();
    m_CurrentFillRatio += step;
    m_FutureFillRatio = Math::Clamp01(m_FutureFillRatio - step);
    if (m_SlushBowl) m_SlushBowl->Fill(m_CurrentFillRatio);
}

// Travel time of the spray, as distance over start speed: 3 units at speed 6 take 0.5 s. Depth is
// ignored. Without a particle system, a surface or a positive speed it is 0, so the waits built on
// it add no delay.
float SlushOutputController::CalculateTime() const {
    const Ref<SceneObject> surface = m_SlushBowl ? m_SlushBowl->GetMixtureTop() : nullptr;
    if (!m_ParticleSystem || !surface) return 0;
    const float speed = m_ParticleSystem->GetStartSpeedMultiplier();
    if (speed <= 0) return 0;
    return glm::distance(Vector2(m_ParticleSystem->GetObject().GetPosition()), Vector2(surface->GetPosition())) / speed;
}

void SlushOutputController::Add(Ref<SlushLineController> controller) {
    for (auto& [line, count] : m_ActiveOutputs)
        if (line == controller) {
            // A line that is already flowing is counted again and the stream is left alone. Two
            // calls to Add need two calls to Remove before the line's colour leaves the mix.
            ++count;
            return;
        }
    m_ActiveOutputs.emplace_back(controller, 1);
    AverageColors();
    // A fresh stream in the new colour takes over; the old one drains on its own.
    StopLine(false);
    StartLine();
}

void SlushOutputController::Remove(Ref<SlushLineController> controller) {
    for (auto entry = m_ActiveOutputs.begin(); entry != m_ActiveOutputs.end(); ++entry) {
        if (entry->first != controller) continue;
        if (--entry->second < 1) {
            // Erasing invalidates the iterator, which is why the loop returns after handling its
            // match and does not go on.
            m_ActiveOutputs.erase(entry);
            AverageColors();
            StopLine(!m_ActiveOutputs.empty());
        }
        return;
    }
}

void SlushOutputController::AverageColors() {
    std::vector<Color> colors;
    for (const auto& [line, count] : m_ActiveOutputs)
        if (line) colors.push_back(line->GetSlushColor());
    SetSlushColor(HSLUtility::AverageColor(colors));
}

void SlushOutputController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SlushLineController::OnNotify(subject, args);
    const Ref<SlushFlowMovementController> stream = subject.As<SlushFlowMovementController>();
    const auto* event = std::any_cast<eFlowEvent>(&args);
    if (!stream || !event) return;
    // A stream carries the colour it started with, so spray and bowl both take it from the stream
    // and not from the nozzle, whose colour may have changed since.
    if (*event == eFlowEvent::STARTED) {
        if (m_ParticleSystem) {
            m_ParticleSystem->SetStartColor(stream->GetColor());
            m_ParticleSystem->Play();
        }
        StartRoutine(WaitAndPour(CalculateTime(), stream->GetColor()));
    } else if (m_ActiveOutputs.empty()) {
        if (m_ParticleSystem) m_ParticleSystem->Stop();
        StartRoutine(WaitAndStop(STOP_TIME_FACTOR * CalculateTime()));
    }
}

Routine SlushOutputController::WaitAndPour(float time, Color color) {
    // A lifetime equal to the travel time makes the particles die about where they meet the
    // surface.
    if (m_ParticleSystem) m_ParticleSystem->SetStartLifetime(CalculateTime());
    co_await WaitSeconds(time);
    // The bowl's colour and level wait until the first spray lands, so the glass does not change
    // while the slush is still in the air.
    if (m_SlushBowl) m_SlushBowl->SetColor(color);
    m_IsPouring = true;
}

Routine SlushOutputController::WaitAndStop(float time) {
    // Spray already in the air goes on landing after the emitter stops, so m_IsPouring stays true
    // for this long and Fill can use up what was let in.
    co_await WaitSeconds(time);
    m_IsPouring = false;
}

bool SlushOutputController::IsCompletionDue() const {
    // Or all it was given is in: nothing flows towards it, none is let in, and the spray has stopped reaching it.
    return m_CurrentFillRatio >= FILL_COMPLETE_VALUE || (m_ActiveOutputs.empty() && !CanFill() && !m_IsPouring);
}

void SlushOutputController::EachFrame() {
    if (PauseManager::IsGamePaused()) return;
    // What was let in still lands while the spray reaches the glass, after the streams have drained.
    if (m_IsPouring && (CanFill() || !m_ActiveOutputs.empty() || m_FutureFillRatio > 0)) {
        Fill();
        // The surface moves as the glass fills, so the lifetime is worked out again to keep the
        // particles ending there.
        if (m_ParticleSystem) m_ParticleSystem->SetStartLifetimeMultiplier(CalculateTime());
    }
    // Once it lets no more in, what still lands heaps up over the rim.
    if (!CanFill())
        if (const Ref<SlushMixture> slush = m_SlushBowl ? m_SlushBowl->GetSlushMixture() : nullptr)
            slush->LetHeapRise();
    if (!m_Active || !IsCompletionDue()) return;
    // Cleared before observers are told, so the test above stops later frames from reporting
    // Complete again.
    m_Active = false;
    NotifyObservers(eOutputEvent::Complete);
    if (const Ref<SlushMixture> slush = m_SlushBowl ? m_SlushBowl->GetSlushMixture() : nullptr)
        slush->SetIsFilling(false);
}

void BrindlewickSlushOutputController::EachFrame() {
    // The base goes first so that the completion test below sees the level this frame has reached.
    SlushOutputController::EachFrame();
    if (!m_EndAnimationCalled && IsCompletionDue()) m_EndAnimationCalled = true;
}

// The machine

void SlushMachineController::Describe(Fields<SlushMachineController>& fields) {
    fields.Optional("sfxStart", &SlushMachineController::m_SFXStart);
    fields.Optional("sfxLoop", &SlushMachineController::m_SFXLoop);
    fields.Optional("sfxEnd", &SlushMachineController::m_SFXEnd);
    fields.Required("slushOutputController", &SlushMachineController::m_SlushOutputController);
    fields.Optional("maxSimultaneousInputs", &SlushMachineController::m_MaxSimultaneousInputs);
    fields.Optional("glassFillSpeed", &SlushMachineController::m_GlassFillSpeed);
}

SlushMachineController::SlushMachineController() = default;
SlushMachineController::~SlushMachineController() = default;

std::vector<Ref<SlushContainer>> SlushMachineController::FindContainers() const {
    return GetObject().GetComponentsInChildren<SlushContainer>();
}

void SlushMachineController::WhenCreated() {
    for (const Ref<SlushContainer>& container : FindContainers()) {
        container->SetSlushMachineController(this);
        // The machine hears about a bowl's slush from its line and not from its button, so the
        // nozzle takes a flavour when the slush arrives and not when the child presses.
        if (const Ref<SlushLineController> line = container->GetLineController()) line->RegisterObserver(this);
    }
    if (m_SlushOutputController) {
        m_SlushOutputController->RegisterObserver(this);
        m_SlushOutputController->Init(m_GlassFillSpeed);
    }
    // The timer does not run by itself here: EachFrame updates it while no bowl pours, and
    // StartContainerHints sets its length.
    m_HintTimer = std::make_unique<Timer>(0.0f, false);
    m_HintTimer->SetHandlingPauseManager(true);
    m_HintTimer->OnDone.Add(this, &SlushMachineController::StartContainerHints);
}

void SlushMachineController::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    // The loop is played by the audio manager under a tag, so it has to be stopped here or it
    // could go on without the machine.
    StopSlushOutputSFXLoop();
}

void SlushMachineController::Init(Ref<SlushBowl> glass) {
    if (m_SlushOutputController) m_SlushOutputController->SetSlushBowl(glass);
    // The heap is held down while the glass still takes slush; the nozzle lets it rise once no
    // more is let in.
    if (const Ref<SlushMixture> slush = glass ? glass->GetSlushMixture() : nullptr) slush->HoldHeapUnderRim();
    StartContainerHints();
}

// Admits a bowl if there is room for one more, it is not already pouring and the nozzle still
// takes slush. With a limit of 2, a third bowl pressed while two pour is refused, and gets in only
// on a new press after one of them stops.
bool SlushMachineController::StartSlush(Ref<SlushContainer> container) {
    if (static_cast<int>(m_ActiveContainers.size()) >= m_MaxSimultaneousInputs) return false;
    if (std::ranges::find(m_ActiveContainers, container) != m_ActiveContainers.end()) return false;
    if (!m_SlushOutputController || !m_SlushOutputController->CanFill()) return false;
    m_ActiveContainers.push_back(container);
    StopContainerHints();
    return true;
}

// Erasing a bowl that is not in the list does nothing, so a stop without a matching start is
// harmless to the count.
void SlushMachineController::StopSlush(Ref<SlushContainer> container) { std::erase(m_ActiveContainers, container); }

void SlushMachineController::EachFrame() {
    if (PauseManager::IsGamePaused()) return;
    if (m_ActiveContainers.empty()) {
        // From the second idle frame on, the hints count down again.
        if (m_ResetHints)
            m_HintTimer->Update();
        else
            m_ResetHints = true;
        return;
    }
    // Called once a frame however many bowls are pouring, so two flavours together change the
    // colour but do not fill the glass faster.
    if (m_SlushOutputController && !m_SlushOutputController->TryFill()) StopAll();
}

void SlushMachineController::StartContainerHints() {
    // A glass that takes no more asks for no more: no hand points at a button that would pour into it.
    if (m_SlushOutputController && !m_SlushOutputController->CanFill()) {
        StopContainerHints();
        // Leaving without starting the timer again ends the cycle of hints.
        return;
    }
    m_AllSlushContainers = FindContainers();
    for (const Ref<SlushContainer>& container : m_AllSlushContainers)
        container->StopHint();
    if (!m_AllSlushContainers.empty()) {
        // Moves to the next bowl and wraps round: with three bowls, 0 is followed by 1, then 2,
        // then 0 again.
        if (++m_CurrentHint >= static_cast<int>(m_AllSlushContainers.size())) m_CurrentHint = 0;
        m_AllSlushContainers[static_cast<size_t>(m_CurrentHint)]->StartHint();
    }
    m_HintTimer->Start(TIME_BETWEEN_HINT);
}

void SlushMachineController::StopContainerHints() {
    // Makes EachFrame skip one idle frame before counting again. The timer is not restarted here;
    // it is simply not updated while a bowl pours.
    m_ResetHints = false;
    for (const Ref<SlushContainer>& container : m_AllSlushContainers)
        if (container) container->StopHint();
}

void SlushMachineController::StopAll() {
    StopContainerHints();
    // Walks a fresh list and not m_ActiveContainers, because StopSlush erases from that one. Each
    // bowl is switched off before it is stopped, so a finger still on its button cannot start it
    // again.
    for (const Ref<SlushContainer>& container : FindContainers()) {
        container->SetIsActive(false);
        container->StopSlush();
    }
}

void SlushMachineController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    if (const auto* event = std::any_cast<eLineEvent>(&args)) {
        if (const Ref<SlushLineController> line = subject.As<SlushLineController>()) {
            if (*event == eLineEvent::STARTED)
                OnLineReachedOutput(line);
            else
                OnSlushLineComplete(line);
        }
        return;
    }
    if (const auto* event = std::any_cast<SlushOutputController::eOutputEvent>(&args);
        event && *event == SlushOutputController::eOutputEvent::Complete &&
        subject.As<SlushOutputController>() == m_SlushOutputController)
        NotifyObservers(eSlushEvent::GlassFull);
}

void SlushMachineController::OnLineReachedOutput(Ref<SlushLineController> controller) {
    // The nozzle is itself a line and the machine observes it too. Adding it to its own inputs
    // would mix its colour with itself and restart its stream, so its events can start the sound
    // but not feed it.
    if (m_SlushOutputController && controller != Ref<SlushLineController>(m_SlushOutputController))
        m_SlushOutputController->Add(controller);
    PlaySlushOutputSFXLoop();
}

void SlushMachineController::OnSlushLineComplete(Ref<SlushLineController> controller) {
    if (!m_SlushOutputController) return;
    m_SlushOutputController->Remove(controller);
    // The sound is shared by all the flavours, so it lasts until the last line has left the
    // nozzle.
    if (m_SlushOutputController->GetActiveOutputs().empty()) StopSlushOutputSFXLoop();
}

void SlushMachineController::PlaySlushOutputSFXLoop() {
    const Ref<AudioManager> audio = MachineAudio();
    // A second flavour arriving finds the loop already playing and leaves it alone, so the start
    // clip is not heard again.
    if (!m_SFXLoop || !audio || audio->IsLoopingSFXPlaying(LOOP_TAG)) return;
    audio->PlayLoopingSFX(LOOP_TAG, m_SFXStart, m_SFXLoop, m_SFXEnd, 1, false);
}

void SlushMachineController::StopSlushOutputSFXLoop() {
    const Ref<AudioManager> audio = MachineAudio();
    if (m_SFXLoop && audio && audio->IsLoopingSFXPlaying(LOOP_TAG)) audio->StopLoopingSFX(LOOP_TAG, false);
}

}
