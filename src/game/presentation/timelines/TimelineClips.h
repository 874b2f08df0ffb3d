#pragma once

#include "engine/animation/TimelineClip.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class ParticleSystem;
class Renderer;
}
namespace Kelto::Animations {
class KeltoAnimator;
}
namespace Kelto::Sprites {
class KeltoSprite;
}

/// The game's own clips for the timelines of its scenes.
namespace Doughvale::Timelines {

/// Plays a named animation once, and again whenever it has ended, while the clip lasts.
class KeltoAnimatorPlayAsset : public TimelineClip {
public:
    static void Describe(Fields<KeltoAnimatorPlayAsset>& fields);
    std::unique_ptr<TimelineBehaviour> CreateBehaviour() override;

private:
    Ref<KeltoAnimator> m_Animator;
    std::string m_AnimationClip;
};

class KeltoAnimatorPlayBehaviour : public TimelineBehaviour {
public:
    void SetAnimator(Ref<KeltoAnimator> animator) { m_Animator = std::move(animator); }
    void SetAnimationClip(std::string name) { m_AnimationClip = std::move(name); }

    void OnGraphStart(const TimelineFrame&) override;
    void OnFrame(const TimelineFrame&) override;

private:
    Ref<KeltoAnimator> m_Animator;
    std::string m_AnimationClip;
};

/// Plays a particle system while the clip lasts.
class ParticleSystemPlayAsset : public TimelineClip {
public:
    static void Describe(Fields<ParticleSystemPlayAsset>& fields);
    std::unique_ptr<TimelineBehaviour> CreateBehaviour() override;

private:
    Ref<ParticleSystem> m_ParticleSystem;
};

class ParticleSystemPlayBehaviour : public TimelineBehaviour {
public:
    void SetParticleSystem(Ref<ParticleSystem> system) { m_ParticleSystem = std::move(system); }

    void OnGraphStart(const TimelineFrame&) override;
    void OnFrame(const TimelineFrame&) override;

private:
    Ref<ParticleSystem> m_ParticleSystem;
};

/// Tells a clip that ended while playing, whose pause comes a frame or two after its last frame, from a pause or
/// stop long after.
struct FadeClock {
    std::uint64_t m_LastPlayedFrame = 0;
    double m_CurrentTime = 0;
    double m_FadeDuration = 0;

    float Progress(const TimelineFrame& frame);
    bool EndedWhilePlaying(const TimelineFrame& frame) const;
};

/// Fades a sprite's alpha over the clip.
class KeltoSpriteFadeAsset : public TimelineClip {
public:
    static void Describe(Fields<KeltoSpriteFadeAsset>& fields);
    std::unique_ptr<TimelineBehaviour> CreateBehaviour() override;

private:
    Ref<KeltoSprite> m_KeltoSprite;
    float m_StartAlpha = 0;
    float m_EndAlpha = 1;
};

class KeltoSpriteFadeBehaviour : public TimelineBehaviour {
public:
    void SetEndAlpha(float alpha) { m_EndAlpha = alpha; }
    void SetStartAlpha(float alpha) { m_StartAlpha = alpha; }
    void SetSprite(Ref<KeltoSprite> sprite) { m_Sprite = std::move(sprite); }

    void OnGraphStart(const TimelineFrame& frame) override;
    void OnFrame(const TimelineFrame& frame) override;
    void OnClipPause(const TimelineFrame& frame) override;

private:
    void Show(float alpha);

    float m_EndAlpha = 1;
    float m_StartAlpha = 0;
    FadeClock m_Clock;
    Color m_Color{1, 1, 1, 1};
    Ref<KeltoSprite> m_Sprite;
};

/// Fades several renderers' own materials, each between its own alphas.
class MultipleRenderersFadeAsset : public TimelineClip {
public:
    struct RendererInfo {
        static void Describe(Fields<RendererInfo>& fields);
        Ref<Renderer> m_Renderer;
        float StartAlpha = 0;
        float EndAlpha = 1;
    };

    static void Describe(Fields<MultipleRenderersFadeAsset>& fields);
    std::unique_ptr<TimelineBehaviour> CreateBehaviour() override;

    bool SetStartAlphaOnGraphStart = false;
    std::vector<RendererInfo> RendererInfos;
};

class MultipleRenderersFadeBehaviour : public TimelineBehaviour {
public:
    static constexpr const char* COLOR_PROPERTY = "_Color";

    explicit MultipleRenderersFadeBehaviour(Ref<MultipleRenderersFadeAsset> asset) : m_Asset(std::move(asset)) {}

    void OnGraphStart(const TimelineFrame& frame) override;
    void OnClipPlay(const TimelineFrame& frame) override;
    void OnFrame(const TimelineFrame& frame) override;
    void OnClipPause(const TimelineFrame& frame) override;

private:
    void ShowStartAlphas();
    void ShowAlphas(float progress);

    /// The list is the asset's, read each time it is used.
    Ref<MultipleRenderersFadeAsset> m_Asset;
    FadeClock m_Clock;
};

/// Fades one renderer's shared material, and so every renderer that shares it.
class SharedMaterialRendererFadeAsset : public TimelineClip {
public:
    static void Describe(Fields<SharedMaterialRendererFadeAsset>& fields);
    std::unique_ptr<TimelineBehaviour> CreateBehaviour() override;

private:
    Ref<Renderer> m_Renderer;
    float m_StartAlpha = 0;
    float m_EndAlpha = 1;
};

class SharedMaterialRendererFadeBehaviour : public TimelineBehaviour {
public:
    static constexpr const char* COLOR_PROPERTY = "_Color";

    void SetRenderer(Ref<Renderer> renderer) { m_Renderer = std::move(renderer); }
    void SetEndAlpha(float alpha) { m_EndAlpha = alpha; }
    void SetStartAlpha(float alpha) { m_StartAlpha = alpha; }

    void OnClipPlay(const TimelineFrame& frame) override;
    void OnFrame(const TimelineFrame& frame) override;
    void OnClipPause(const TimelineFrame& frame) override;

private:
    void Show(float alpha);

    float m_EndAlpha = 1;
    float m_StartAlpha = 0;
    FadeClock m_Clock;
    Ref<Renderer> m_Renderer;
};

}
