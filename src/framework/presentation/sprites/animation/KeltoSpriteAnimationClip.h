/*
 * Holds one animation clip: its frames in playing order, its speed and its wrap mode. The frame
 * count and the length are worked out from the frame list on each call, so they follow any change
 * made through GetClipFrames.
 */
#pragma once

#include "framework/presentation/sprites/animation/KeltoSpriteAnimationFrame.h"

namespace Kelto::Sprites::Animations {

enum class KeltoSpriteAnimationWrapMode { Loop, Once, PingPong, PingPongOnce, Single };
ENUM_NAMES(KeltoSpriteAnimationWrapMode, Loop, Once, PingPong, PingPongOnce, Single)

/// A named run of frames. In a file, `clipFrames` is a list of sprites ("Kitchen/Puff*") or holds frame elements.
class KeltoSpriteAnimationClip {
public:
    static void Describe(Fields<KeltoSpriteAnimationClip>& fields);

    const std::string& GetClipName() const { return _clipName; }
    void SetClipName(std::string name) { _clipName = std::move(name); }
    float GetFPS() const { return _fps; }
    void SetFPS(float fps) { _fps = fps; }
    KeltoSpriteAnimationWrapMode GetCurrentWrapMode() const { return _wrapMode; }
    void SetCurrentWrapMode(KeltoSpriteAnimationWrapMode mode) { _wrapMode = mode; }
    // Hands out the clip's own list, so edits change the clip itself, and adding or removing
    // frames can invalidate references to its elements.
    std::vector<KeltoSpriteAnimationFrame>& GetClipFrames() { return _clipFrames; }
    const std::vector<KeltoSpriteAnimationFrame>& GetClipFrames() const { return _clipFrames; }
    int GetFrameCount() const { return static_cast<int>(_clipFrames.size()); }
    /// In seconds.
    float GetClipLength() const { return GetFrameCount() / _fps; }

    /// These two are notes for the clip's author; playback ignores them.
    int GetLoopIndexStart() const { return _loopIndexStart; }
    void SetLoopIndexStart(int index) { _loopIndexStart = index; }
    int GetNumberOfFrameToIncrementBy() const { return _numberOfFrameToIncrementBy; }
    void SetNumberOfFrameToIncrementBy(int step) { _numberOfFrameToIncrementBy = step; }

private:
    // A vector with its own Read, which lets a file give the frames in the short form as well.
    struct FrameList : std::vector<KeltoSpriteAnimationFrame> {
        void Read(const XmlNode& node, LoadContext& context);
    };

    FrameList _clipFrames;
    std::string _clipName;
    // In frames per second: 12 frames at 24 last 12 / 24 = 0.5 seconds.
    float _fps = 24;
    int _loopIndexStart = 0;
    int _numberOfFrameToIncrementBy = 1;
    KeltoSpriteAnimationWrapMode _wrapMode = KeltoSpriteAnimationWrapMode::Loop;
};

}
