/*
 * Plays, stops and pauses an effect made of up to three audio sources as if it were one. Play
 * chains the begin part to the loop by a delay, and Stop hands over to the end part. The remaining
 * operations run over GetSources, so they need no checks for missing parts.
 */
#include "framework/audio/LoopingSFX.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace Kelto::Audio {

void LoopingSFX::Play() const {
    if (!BeginAudioSource) return LoopAudioSource->Play();
    // A repeated call while either part plays must not restart the begin part or shift the loop's
    // delay.
    if (BeginAudioSource->IsPlaying() || LoopAudioSource->IsPlaying()) return;
    BeginAudioSource->Play();
    // With a begin clip of 1.5 seconds, the loop starts 1.5 seconds from now, just as the begin
    // part ends.
    LoopAudioSource->PlayDelayed(BeginAudioSource->GetClip()->GetLength());
}

void LoopingSFX::Stop() const {
    if (BeginAudioSource) BeginAudioSource->Stop();
    LoopAudioSource->Stop();
    // A second Stop during the end part lets it play on instead of starting it again.
    if (EndAudioSource && !EndAudioSource->IsPlaying()) EndAudioSource->Play();
}

void LoopingSFX::Kill() const {
    for (const auto& source : GetSources())
        source->Stop();
}

void LoopingSFX::Pause() const {
    for (const auto& source : GetSources())
        source->Pause();
}

// A pause holds the loop's delay, so the loop still follows straight on from what is left of the begin part.
void LoopingSFX::Resume() const {
    for (const auto& source : GetSources())
        source->UnPause();
}

bool LoopingSFX::IsPaused() const {
    return std::ranges::any_of(GetSources(), [](const auto& source) { return source->IsPaused(); });
}

std::vector<Ref<AudioSource>> LoopingSFX::GetSources() const {
    std::vector sources{BeginAudioSource, LoopAudioSource, EndAudioSource};
    std::erase(sources, nullptr);
    return sources;
}

void LoopingSFX::SetSourceVolumes(float volume) const {
    for (const auto& source : GetSources())
        source->SetVolume(volume);
}

}
