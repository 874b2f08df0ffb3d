/*
 * Gives narration lines their value semantics: which fields are read from an asset, when two
 * resources count as equal, and how they hash. The base part handles name, durations, queueing and
 * priority, and the collection part runs the same operations over its ordered items. Playback
 * length is taken from the clip on demand and then kept in the object.
 */
#include "framework/audio/voiceovers/assets/VoiceoverResource.h"

#include "engine/audio/AudioClip.h"
#include "framework/flow/localization/ILocalizationService.h"

#include <cmath>

namespace Kelto::Audio::Voiceovers {

REGISTER_TYPE(VoiceoverResource, Asset);
REGISTER_TYPE(VoiceoverResourceCollection, VoiceoverResource);

void VoiceoverResource::Describe(Fields<VoiceoverResource>& fields) {
    fields.Optional("resourceName", &VoiceoverResource::ResourceName);
    fields.Optional("delayDuration", &VoiceoverResource::_delayDuration);
    fields.Optional("disableDuration", &VoiceoverResource::_disableDuration);
    fields.Optional("postPlaybackDelayDuration", &VoiceoverResource::_postPlaybackDelayDuration);
    fields.Optional("isForced", &VoiceoverResource::_isForced);
    fields.Optional("isQueueable", &VoiceoverResource::_isQueueable);
    fields.Optional("priority", &VoiceoverResource::_priority);
    fields.Optional("localeOverride", &VoiceoverResource::_localeOverride);
    fields.Optional("playbackDuration", &VoiceoverResource::_playbackDuration);
}

// Neither the kind nor the forced flag, locale override, playback duration or post-playback delay
// is compared. Overrides call this and add their own check of the kind.
bool VoiceoverResource::Equals(const VoiceoverResource& other) const {
    return ResourceName == other.ResourceName && std::abs(_delayDuration - other._delayDuration) < Epsilon &&
           std::abs(_disableDuration - other._disableDuration) < Epsilon && _isQueueable == other._isQueueable &&
           _priority == other._priority;
}

size_t VoiceoverResource::GetHash() const {
    // An empty name starts from 391, which is 17 * 23, the same base that a name's hash is added
    // to. A field added to the hash must also be one that Equals compares, or equal resources
    // would hash apart.
    size_t hash =
        ResourceName.empty() ? 391 : ArbitraryPrime1 * ArbitraryPrime2 + std::hash<std::string>()(ResourceName);
    hash = hash * ArbitraryPrime2 + std::hash<float>()(_delayDuration);
    hash = hash * ArbitraryPrime2 + std::hash<float>()(_disableDuration);
    hash = hash * ArbitraryPrime2 + std::hash<bool>()(_isQueueable);
    return hash * ArbitraryPrime2 + std::hash<int>()(_priority);
}

bool VoiceoverResource::AreEqual(const VoiceoverResource* left, const VoiceoverResource* right) {
    // Two nulls are equal, and a null never equals a resource.
    if (!left || !right) return left == right;
    return left == right || left->Equals(*right);
}

float VoiceoverResource::GetPlaybackDuration() {
    // 0 means the length is not known yet. Without a clip it stays 0, so the next call asks for
    // the clip again.
    if (_playbackDuration == 0)
        if (const auto clip = GetAudioClip()) _playbackDuration = clip->GetLength();
    return _playbackDuration;
}

void VoiceoverResource::Reset() { ResourceName = GetName(); }

std::vector<std::string> VoiceoverResource::GetFallbackLocaleIdentifiers() {
    std::vector<std::string> identifiers;
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    // Without a service or a chosen locale the list is empty.
    if (!localization || !localization->GetLocale()) return identifiers;
    for (const auto& locale : localization->GetFallbacks(*localization->GetLocale()))
        identifiers.push_back(locale.GetID());
    return identifiers;
}

void VoiceoverResourceCollection::Describe(Fields<VoiceoverResourceCollection>& fields) {
    fields.Optional("voiceovers", &VoiceoverResourceCollection::_voiceovers);
}

bool VoiceoverResourceCollection::Equals(const VoiceoverResource& other) const {
    const auto* collection = dynamic_cast<const VoiceoverResourceCollection*>(&other);
    // The sizes must match before the loop, which indexes both lists with the same i.
    if (!collection || !VoiceoverResource::Equals(other) || _voiceovers.size() != collection->_voiceovers.size())
        return false;
    for (size_t i = 0; i < _voiceovers.size(); ++i)
        if (!AreEqual(_voiceovers[i].get(), collection->_voiceovers[i].get())) return false;
    return true;
}

size_t VoiceoverResourceCollection::GetHash() const {
    size_t hash = VoiceoverResource::GetHash();
    for (const auto& item : _voiceovers)
        hash = hash * ArbitraryPrime2 + (item ? item->GetHash() : 0);
    return hash;
}

void VoiceoverResourceCollection::Reset() {
    VoiceoverResource::Reset();
    CurrentVoiceover = nullptr;
    for (const auto& item : _voiceovers)
        if (item) item->Reset();
}

}
