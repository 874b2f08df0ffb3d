/*
 * Schedules voice-overs around one current play, with the others delayed, queued, cooling down or
 * turned away. Play just lists a request as pending; each unpaused frame then advances the active,
 * cooling and pending lists by the time passed on the mixer clock. A pending play whose delay is
 * over goes to Process, which starts, queues or ignores it or lets it interrupt. End takes a
 * finished play out of the lists, moves a sequence on or reports the end, and can start the next
 * queued play. Plays are matched by equal assets, not by identity.
 */
#include "framework/audio/voiceovers/VoiceoverManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/assets/RandomVoiceover.h"
#include "framework/audio/voiceovers/assets/VoiceoverSequence.h"

#include <algorithm>
#include <limits>
#include <ranges>

namespace Kelto::Audio::Voiceovers {

REGISTER_TYPE(VoiceoverManager, SingletonComponentBase);

namespace {

using List = std::vector<ManagedVoiceoverPtr>;

// Two requests for equal assets count as the same play although they are different objects; two
// nulls are the same as well.
bool Same(const ManagedVoiceoverPtr& left, const ManagedVoiceoverPtr& right) {
    return ManagedVoiceover::AreEqual(left.get(), right.get());
}

bool Holds(const List& list, const ManagedVoiceoverPtr& voiceover) {
    return std::ranges::any_of(list, [&](const auto& entry) { return Same(entry, voiceover); });
}

void RemoveFirst(List& list, const ManagedVoiceoverPtr& voiceover) {
    if (const auto found = std::ranges::find_if(list, [&](const auto& entry) { return Same(entry, voiceover); });
        found != list.end())
        list.erase(found);
}

/// Walks a list by position while its entries may come and go.
template <class F>
void Walk(const List& list, F&& visit) {
    // The position moves on only if the visited play still stands there. When visiting A in [A, B]
    // removes A, B slides to position 0 and is visited next instead of being passed over.
    for (size_t i = 0; i < list.size();) {
        // A copy, since the visit may take it out of the list.
        const ManagedVoiceoverPtr voiceover = list[i]; // NOLINT(performance-unnecessary-copy-initialization)
        visit(voiceover);
        if (i < list.size() && list[i] == voiceover) ++i;
    }
}

// Clears first, because a play taken from the cache can still hold the handlers of an earlier
// request.
void Attach(ManagedVoiceover::CallbackList& callbacks, const ManagedVoiceover::Handler& handler) {
    callbacks.Clear();
    if (handler) callbacks.Add(handler);
}

void AddTo(ManagedVoiceover::CallbackList& callbacks, const ManagedVoiceover::Handler& handler) {
    if (handler) callbacks.Add(handler);
}

void RemoveFrom(ManagedVoiceover::CallbackList& callbacks, const ManagedVoiceover::Handler& handler) {
    if (handler) callbacks.Remove(handler);
}

}

void VoiceoverManager::Initialize() {
    SingletonComponent::Initialize();
    GetObject().SetName("VoiceoverManager");
    Scenes::Loaded.Add(this, &VoiceoverManager::OnSceneLoaded);
    // Serves the requests that bring no audio source of their own.
    if (const auto audio = AudioManager::Instance()) s_defaultAudioSource = audio->GetNarratorAudioSource();
}

void VoiceoverManager::Clear() {
    SingletonComponent::Clear();
    // Undoes the subscription made in Initialize, so that scene loads no longer reach this object.
    Scenes::Loaded.Remove(this, &VoiceoverManager::OnSceneLoaded);
}

// Random and sequence lines start afresh in a new scene; whatever is in flight goes on.
void VoiceoverManager::OnSceneLoaded(Ref<Scene> /*scene*/, eLoadMode /*mode*/) { _cachedVoiceovers.clear(); }

bool VoiceoverManager::IsPlaying() const {
    // Asks the sources, so a listed play whose source has stopped does not count.
    return std::ranges::any_of(_activeVoiceovers, [](const auto& voiceover) { return voiceover->IsPlaying(); });
}

void VoiceoverManager::Play(const VoiceoverPtr& resource, Handler onStart, Handler onEnd, Handler onPause,
                            Handler onResume, Handler onInterrupt, Handler onIgnore, Ref<AudioSource> audioSource,
                            std::string localeOverride) {
    const ManagedVoiceoverPtr voiceover = Create(resource, localeOverride, std::move(audioSource));
    if (!voiceover) return;
    Attach(voiceover->OnStart, onStart);
    Attach(voiceover->OnEnd, onEnd);
    Attach(voiceover->OnPause, onPause);
    Attach(voiceover->OnResume, onResume);
    Attach(voiceover->OnInterrupt, onInterrupt);
    Attach(voiceover->OnIgnore, onIgnore);
    // Nothing starts here, even without a delay: the next pass over the pending list decides. An
    // asset that is already pending is not listed twice, and the entry there keeps its place and
    // the delay it has waited.
    if (!Holds(_pendingVoiceovers, voiceover)) _pendingVoiceovers.push_back(voiceover);
}

ManagedVoiceoverPtr VoiceoverManager::Create(const VoiceoverPtr& resource, const std::string& localeOverride,
                                             Ref<AudioSource> audioSource) {
    if (!resource) return nullptr;
    // Done before the asset may be copied, so a new copy is taken from the reset asset.
    resource->Reset();
    const bool isCollection = dynamic_cast<const VoiceoverResourceCollection*>(resource.get()) != nullptr;
    // Random and sequence voice-overs reuse their cached play, so the copy inside it keeps its
    // state from one request to the next. Other assets get a new play for each request.
    ManagedVoiceoverPtr voiceover = isCollection ? FindCached(resource.get()) : nullptr;
    if (!voiceover) {
        voiceover = std::make_shared<ManagedVoiceover>(resource, localeOverride);
        if (isCollection) Cache(voiceover);
    }
    voiceover->SetAudioSource(audioSource ? audioSource : s_defaultAudioSource);
    return voiceover;
}

void VoiceoverManager::EachFrame() {
    const double clock = AudioMixer::GetTime();
    // Measured while paused too, so a pause is not counted on resuming. Paused at 10 and resumed
    // at 25, the timers advance by the last frame, not by 15 seconds.
    _deltaDspTime = clock - _previousDspTime;
    _previousDspTime = _dspTime = clock;
    if (_isPaused) return;
    // Active plays go first: one that ends here sets the delay after playback, which UpdatePending
    // has to respect in the same frame.
    UpdateActive();
    UpdateDisabled();
    UpdatePending();
}

void VoiceoverManager::UpdateActive() {
    const auto delta = static_cast<float>(_deltaDspTime);
    Walk(_activeVoiceovers, [&](const ManagedVoiceoverPtr& voiceover) {
        voiceover->PlaybackTime += delta;
        // The end is judged by the asset's duration, not by whether the source has gone silent.
        // While voice-overs are disabled, each active play ends at its next visit.
        if (!_isEnabled || voiceover->PlaybackTime >= voiceover->GetPlaybackDuration()) End(voiceover, false);
    });
}

void VoiceoverManager::UpdateDisabled() {
    const auto delta = static_cast<float>(_deltaDspTime);
    for (const auto& voiceover : _disabledVoiceovers) {
        voiceover->DisableTime += delta;
        // The cooldown runs from the start of the play, so it spans playback and disable time.
        // DisableTime already holds this frame's delta, and adding it on the right asks for the
        // full time before this frame: with 3 s, 5 s and a delta of 0.02, the play leaves at 8.02.
        if (!_isEnabled ||
            voiceover->DisableTime >= voiceover->GetPlaybackDuration() + voiceover->GetDisableDuration() + delta)
            _discardBuffer.push_back(voiceover);
    }
    // Removal waits until the loop over the list is done, since erasing inside it would invalidate
    // its iterators.
    for (const ManagedVoiceoverPtr& discarded : std::views::reverse(_discardBuffer)) {
        RemoveFirst(_disabledVoiceovers, discarded);
        // Disable put the play in the cache; taking it out along with the cooldown makes the next
        // request build a new one.
        Uncache(discarded->GetResource().get());
    }
    _discardBuffer.clear();
}

void VoiceoverManager::UpdatePending() {
    const auto delta = static_cast<float>(_deltaDspTime);
    // Stops at 0, so idle time is not saved up against the next delay.
    _postPlaybackDelay = std::clamp(_postPlaybackDelay - delta, 0.0f, std::numeric_limits<float>::max());
    // Returns before the walk, so the pending plays' own delays stand still meanwhile: after a 1 s
    // pause between lines, a request with 2 s to wait still has its 2 s ahead.
    if (_postPlaybackDelay > 0) return;
    Walk(_pendingVoiceovers, [&](const ManagedVoiceoverPtr& voiceover) {
        voiceover->DelayTime += delta;
        // DelayTime already includes this frame's delta. With a delay of 0 both sides equal delta,
        // so the play goes ahead on its first visit. While voice-overs are disabled, no delay is
        // waited for.
        if (_isEnabled && voiceover->DelayTime < voiceover->GetDelayDuration() + delta) return;
        // Taken out before Process, which may put it in the queue or among the active plays.
        RemoveFirst(_pendingVoiceovers, voiceover);
        Process(voiceover);
    });
}

void VoiceoverManager::Process(const ManagedVoiceoverPtr& voiceover, bool isSequenceGoingOn) {
    if (!voiceover || !voiceover->GetResource()) return;
    // A sequence cools down from its first line, not between its lines.
    if (!isSequenceGoingOn && Holds(_disabledVoiceovers, voiceover)) return Ignore(voiceover, true);
    // A current play whose source has stopped does not hold up the newcomer.
    if (_currentVoiceover && _currentVoiceover->IsPlaying()) {
        const bool isSame = Same(_currentVoiceover, voiceover);
        // Queueing is tried before priority, so a queueable voice-over waits its turn even if it
        // ranks higher or is forced. One equal to the current play is neither queued nor allowed
        // to interrupt.
        if (!isSame && voiceover->GetResource()->IsQueueable()) {
            _queuedVoiceovers.push_back(voiceover);
            // Remembers that the queue was in use, so RunQueue can report later that it ran empty.
            _previousQueuedVoiceoversCount = static_cast<int>(_queuedVoiceovers.size());
        } else if (!isSame && (voiceover->GetPriority() > _currentVoiceover->GetPriority() || voiceover->IsForced())) {
            Interrupt(voiceover);
        } else {
            Ignore(voiceover, true);
        }
        return;
    }
    Start(voiceover);
}

void VoiceoverManager::Start(const ManagedVoiceoverPtr& voiceover) {
    if (!voiceover) return;
    const VoiceoverPtr& resource = voiceover->GetResource();
    // Makes a new pick for each start, before the clip is asked for and before Disable reads the
    // pick.
    if (auto* random = dynamic_cast<RandomVoiceover*>(resource.get())) random->SetCurrent(random->GetNextVoiceover());
    if (!resource || !resource->GetAudioClip()) return Ignore(voiceover);

    _currentVoiceover = voiceover;
    // End took a sequence out of the list before its next line, so it is listed again here.
    if (!Holds(_activeVoiceovers, voiceover)) _activeVoiceovers.push_back(voiceover);
    // A reused play still carries old times; PlaybackTime has to count from 0 for this start.
    voiceover->Reset();
    // While disabled, nothing reaches the source, but the start is still announced and the play
    // stays listed until UpdateActive ends it.
    if (_isEnabled) {
        voiceover->SchedulePlaybackStart(resource);
        voiceover->SchedulePlaybackEnd(resource, -1);
    }
    RunStarted(voiceover);
}

void VoiceoverManager::RunStarted(const ManagedVoiceoverPtr& voiceover) {
    VoiceoverStarted(voiceover);
    voiceover->OnStarted();
    // The cooldown begins with the start, and ignored plays come through here too; one that is
    // already cooling down is not listed again.
    if (voiceover->GetDisableDuration() > 0) Disable(voiceover);
}

// The requester hears of a start and an end all the same, so nobody waits for good. A sequence that was turned
// away ends whole; one whose item has no clip goes on to the next item.
void VoiceoverManager::Ignore(const ManagedVoiceoverPtr& voiceover, bool endsSequence) {
    VoiceoverIgnored(voiceover);
    voiceover->OnIgnored();
    RunStarted(voiceover);
    End(voiceover, endsSequence);
}

void VoiceoverManager::End(const ManagedVoiceoverPtr& voiceover, bool isStopRequested, bool runsQueue) {
    if (!voiceover) return;
    _postPlaybackDelay = voiceover->GetPostPlaybackDelayDuration();
    // The play may come from any of these lists, or from none when it was just taken out for
    // processing.
    RemoveFirst(_activeVoiceovers, voiceover);
    RemoveFirst(_pendingVoiceovers, voiceover);
    RemoveFirst(_queuedVoiceovers, voiceover);
    // A cached play may be cooling down, and a reset would set its DisableTime back to 0.
    if (!FindCached(voiceover->GetResource().get())) voiceover->Reset();
    // Has to happen before a sequence goes on: Process would otherwise take the next line for a
    // repeat of the current play, if the source still reports playing, and ignore it.
    if (Same(voiceover, _currentVoiceover)) _currentVoiceover = nullptr;

    if (auto* sequence = dynamic_cast<VoiceoverSequence*>(voiceover->GetResource().get())) {
        if (sequence->IsCurrentLast()) {
            // After its last line the sequence leaves the cache, so the next request begins with a
            // new copy.
            Uncache(sequence);
        } else if (!isStopRequested && sequence->MoveNext()) {
            // Returns without reporting an end. In a sequence of three lines, the first two ends
            // leave here and the third reaches FinishSequence, so the requester hears one end for
            // the whole.
            return Process(voiceover, true);
        }
        return FinishSequence(voiceover, runsQueue);
    }
    voiceover->OnEnded();
    VoiceoverEnded(voiceover);
    // Runs last, so the end is reported before the next play announces its start.
    if (runsQueue) RunQueue();
}

void VoiceoverManager::FinishSequence(const ManagedVoiceoverPtr& voiceover, bool runsQueue) {
    voiceover->OnEnded();
    VoiceoverEnded(voiceover);
    // A sequence stopped early can still be in the cache, and is reset for its next use after the
    // callbacks have seen it.
    voiceover->GetResource()->Reset();
    if (runsQueue) RunQueue();
}

// The queue waits for the newcomer: starting its first line here would only have the newcomer cut it off.
void VoiceoverManager::Interrupt(const ManagedVoiceoverPtr& newcomer) {
    // Keeps its own pointer, because End clears _currentVoiceover.
    const ManagedVoiceoverPtr interrupted = _currentVoiceover;
    interrupted->OnInterrupted();
    interrupted->Stop();
    // Marked as a stop, so an interrupted sequence finishes instead of moving to its next line.
    // The requester hears of the interruption first and then of the end.
    End(interrupted, true, false);
    _currentVoiceover = newcomer;
    Start(newcomer);
}

void VoiceoverManager::RunQueue() {
    if (!_queuedVoiceovers.empty()) {
        // Another active play can still be sounding; the queue then stays as it is for a later
        // call.
        if (IsPlaying()) return;
        const ManagedVoiceoverPtr first = _queuedVoiceovers.front();
        _queuedVoiceovers.erase(_queuedVoiceovers.begin());
        // Goes straight to Start: cooldown and priority were weighed when the play was queued and
        // are not checked again.
        return Start(first);
    }
    // Reports an emptied queue once. If two plays were queued, the count stays 2 while they run;
    // the first call that finds the queue empty sets it to 0 and reports, and later calls stay
    // silent until something is queued again.
    if (_previousQueuedVoiceoversCount >= 1) {
        _previousQueuedVoiceoversCount = 0;
        OnQueueEmpty();
    }
}

void VoiceoverManager::Disable(const ManagedVoiceoverPtr& voiceover) {
    ManagedVoiceoverPtr disabled = voiceover;
    // In Individual mode the picked line alone cools down, as a play of its own; otherwise the
    // whole random voice-over does. Without a pick, Create gives null and nothing is listed.
    if (const auto* random = dynamic_cast<const RandomVoiceover*>(voiceover->GetResource().get());
        random && random->GetDisableMode() == DisableDurationMode::Individual)
        disabled = Create(random->GetCurrent(), {}, nullptr);
    if (!disabled) return;
    if (!Holds(_disabledVoiceovers, disabled)) _disabledVoiceovers.push_back(disabled);
    // Being cached protects the cooldown: End does not reset the play's timers, and ClearList
    // without cached plays does not destroy it.
    if (!FindCached(disabled->GetResource().get())) Cache(disabled);
}

void VoiceoverManager::Stop() {
    for (const auto& voiceover : _activeVoiceovers)
        voiceover->Stop();
    ClearList(_activeVoiceovers, false);
    for (const auto& voiceover : _pendingVoiceovers)
        voiceover->Stop();
    ClearList(_pendingVoiceovers, false);
    for (const auto& voiceover : _queuedVoiceovers)
        voiceover->Stop();
    ClearList(_queuedVoiceovers, false);
    // Comes after the queue was emptied, so ending the current play cannot start a queued one in
    // its place.
    if (const ManagedVoiceoverPtr current = _currentVoiceover) {
        current->Stop();
        End(current, true);
    }
}

void VoiceoverManager::Stop(const VoiceoverPtr& resource) {
    if (!resource) return Log::Warning("Passed null resource into Stop()");
    for (const auto& voiceover : _activeVoiceovers)
        if (VoiceoverResource::AreEqual(voiceover->GetResource().get(), resource.get())) voiceover->Stop();
    RemoveAll(_activeVoiceovers, resource);
    RemoveAll(_pendingVoiceovers, resource);
    RemoveAll(_queuedVoiceovers, resource);
}

void VoiceoverManager::StopCurrent() {
    if (const ManagedVoiceoverPtr current = _currentVoiceover) {
        current->Stop();
        // Counts as a stop, so a sequence ends as a whole.
        End(current, true);
    }
}

void VoiceoverManager::Cancel(const VoiceoverPtr& resource) {
    CancelDelayed(resource);
    CancelQueued(resource);
}

void VoiceoverManager::CancelDelayed(const VoiceoverPtr& resource) { RemoveAll(_pendingVoiceovers, resource); }

void VoiceoverManager::CancelQueued(const VoiceoverPtr& resource) { RemoveAll(_queuedVoiceovers, resource); }

void VoiceoverManager::ClearDelayed() { ClearList(_pendingVoiceovers, false); }

void VoiceoverManager::ClearQueued() { ClearList(_queuedVoiceovers, false); }

void VoiceoverManager::ClearCached() {
    // The cache is emptied before the plays are destroyed, so code reached from Destroy finds no
    // entry of a play that is going away.
    for (const auto& [resource, voiceover] : std::exchange(_cachedVoiceovers, {}))
        voiceover->Destroy();
}

void VoiceoverManager::ClearSpecificVOFromCache(const VoiceoverPtr& voResource) {
    if (const ManagedVoiceoverPtr cached = FindCached(voResource.get())) {
        cached->Destroy();
        Uncache(voResource.get());
    }
}

void VoiceoverManager::UnloadAllVoiceovers(bool unloadUnusedAssets) {
    // Cleared along with the lists and without End, so no end is reported to requesters and no
    // queued play starts.
    if (const ManagedVoiceoverPtr current = std::exchange(_currentVoiceover, nullptr)) {
        current->Stop();
        current->Destroy();
    }
    for (List* list :
         {&_discardBuffer, &_activeVoiceovers, &_pendingVoiceovers, &_disabledVoiceovers, &_queuedVoiceovers})
        ClearList(*list, true);
    // Reaches the cached plays that stood in none of the lists.
    ClearCached();
    // Comes last, when the scheduler has let go of its own references to the assets.
    if (unloadUnusedAssets) Resources::UnloadUnused();
}

void VoiceoverManager::ClearList(List& list, bool withCached) {
    // The list is swapped for an empty one first, so the loop runs over plays that nothing can add
    // to or remove.
    for (const auto& voiceover : std::exchange(list, {})) {
        if (!voiceover) continue;
        if (FindCached(voiceover->GetResource().get())) {
            // Leaves the list but is not destroyed, since the cache and perhaps a cooldown still
            // use it.
            if (!withCached) continue;
            Uncache(voiceover->GetResource().get());
        }
        voiceover->Destroy();
    }
}

// Drops each equal entry without going through End: no end is reported and the queue does not move
// on.
void VoiceoverManager::RemoveAll(List& list, const VoiceoverPtr& resource) {
    std::erase_if(list, [&](const auto& voiceover) {
        return VoiceoverResource::AreEqual(voiceover->GetResource().get(), resource.get());
    });
}

void VoiceoverManager::Pause() {
    _isPaused = true;
    // Goes over a copy, because the pause callbacks may call back into the scheduler and change
    // the list.
    for (const auto& voiceover : List(_activeVoiceovers))
        if (voiceover->GetAudioSource()) voiceover->Pause();
}

void VoiceoverManager::Resume() {
    _isPaused = false;
    for (const auto& voiceover : List(_activeVoiceovers))
        if (voiceover->GetAudioSource()) voiceover->Resume();
}

void VoiceoverManager::WhenAppFocused(bool isFocused) { isFocused ? ResumeAfterAction() : PauseOnAction(); }

void VoiceoverManager::WhenAppPaused(bool isPaused) { isPaused ? PauseOnAction() : ResumeAfterAction(); }

void VoiceoverManager::PauseOnAction() {
    // A pause that is already in force leaves the flag alone, so regaining focus does not lift a
    // pause the game asked for. It also makes the second of two events, lost focus and app pause,
    // do nothing.
    if (_isPaused) return;
    Pause();
    _isPausedOnAction = true;
}

void VoiceoverManager::ResumeAfterAction() {
    // Clears the flag as it reads it, so focus and app events that arrive together resume once.
    if (!std::exchange(_isPausedOnAction, false)) return;
    Resume();
}

void VoiceoverManager::AddCallback(const std::string& clipName, Handler onStart, Handler onEnd, Handler onPause,
                                   Handler onResume, Handler onInterrupt) {
    const ManagedVoiceoverPtr voiceover = Find(clipName);
    if (!voiceover) {
        Log::Warning("The VO: {} is not currently playing, pending, or queued. VO OnEnd fired immediately.", clipName);
        // The handler gets a null voice-over here, so it must not count on having one.
        if (onEnd) onEnd(nullptr);
        return;
    }
    AddTo(voiceover->OnStart, onStart);
    AddTo(voiceover->OnEnd, onEnd);
    AddTo(voiceover->OnPause, onPause);
    AddTo(voiceover->OnResume, onResume);
    AddTo(voiceover->OnInterrupt, onInterrupt);
}

void VoiceoverManager::RemoveCallback(const std::string& clipName, const Handler& onStart, const Handler& onEnd,
                                      const Handler& onPause, const Handler& onResume, const Handler& onInterrupt) {
    const ManagedVoiceoverPtr voiceover = Find(clipName);
    if (!voiceover) return;
    RemoveFrom(voiceover->OnStart, onStart);
    RemoveFrom(voiceover->OnEnd, onEnd);
    RemoveFrom(voiceover->OnPause, onPause);
    RemoveFrom(voiceover->OnResume, onResume);
    RemoveFrom(voiceover->OnInterrupt, onInterrupt);
}

void VoiceoverManager::ClearCallbacks(const VoiceoverPtr& resource) {
    // Null throws here, whereas Stop merely warns about it.
    if (!resource) throw ArgumentNullError("resource");
    std::vector<std::string> names;
    if (const auto* collection = dynamic_cast<const VoiceoverResourceCollection*>(resource.get())) {
        // The items are looked up one by one, since a collection is played through their clips.
        for (const auto& item : collection->GetVoiceovers())
            if (item) names.push_back(item->GetResourceName());
    } else {
        names.push_back(resource->GetResourceName());
    }
    // Find compares clip names, so a play is reached where the asset's resource name equals its
    // clip's name.
    for (const std::string& name : names)
        if (const ManagedVoiceoverPtr voiceover = Find(name)) voiceover->ClearCallbacks();
}

ManagedVoiceoverPtr VoiceoverManager::Find(const std::string& clipName) const {
    // Active plays are searched before pending and queued ones, and the first match wins, so
    // callbacks go to a single play.
    for (const List* list : {&_activeVoiceovers, &_pendingVoiceovers, &_queuedVoiceovers})
        for (const auto& voiceover : *list)
            if (const auto& resource = voiceover->GetResource())
                if (const auto clip = resource->GetAudioClip(); clip && clip->GetName() == clipName) return voiceover;
    return nullptr;
}

ManagedVoiceoverPtr VoiceoverManager::FindCached(const VoiceoverResource* resource) const {
    // Compares by asset equality, so the requester's asset finds an entry whose key is the play's
    // own copy.
    for (const auto& [key, voiceover] : _cachedVoiceovers)
        if (VoiceoverResource::AreEqual(key.get(), resource)) return voiceover;
    return nullptr;
}

void VoiceoverManager::Cache(const ManagedVoiceoverPtr& voiceover) {
    // Does not look for an equal entry; both callers do that before they add one.
    if (voiceover->GetResource()) _cachedVoiceovers.emplace_back(voiceover->GetResource(), voiceover);
}

void VoiceoverManager::Uncache(const VoiceoverResource* resource) {
    std::erase_if(_cachedVoiceovers,
                  [&](const auto& entry) { return VoiceoverResource::AreEqual(entry.first.get(), resource); });
}

}
