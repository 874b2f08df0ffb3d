#pragma once

#include "engine/animation/WrapMode.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {
class KeltoAnimator;
}

namespace Kelto::Baking {
class DoughvaleOrder;
class DoughvaleOrdersService;
}

namespace Doughvale::Progression {
class ProgressionService;
}

namespace Doughvale::MainMenu {

/// One reaction in three clips played in turn: its way in, a loop for as long as asked, and its way out.
class MainMenuPuppetLoopReaction : public Component {
public:
    static void Describe(Fields<MainMenuPuppetLoopReaction>& fields);

    void Initialize(std::string loopAnimation, Ref<Kelto::Animations::KeltoAnimator> animator,
                    std::string startAnimation, std::string endAnimation);
    /// The whole reaction lasts `playTime`, the way in and out included.
    void PlayAnimation(float playTime);
    void PlayClip();
    void Reset();

    const std::string& GetCurrentClip() const { return m_CurrentClipPlaying; }
    bool IsPlayingClip() const { return m_PlayingClip; }

protected:
    void EachFrame() override;

private:
    void Play(const std::string& clip, eWrapMode wrap, float endTime);

    Ref<Kelto::Animations::KeltoAnimator> m_Animator;
    std::string m_StartAnimation;
    std::string m_LoopAnimation;
    std::string m_EndAnimation;
    std::string m_CurrentClipPlaying;
    float m_TotalPlayTime = 0;
    float m_CurrentTime = 0;
    float m_CurrentClipTimeEnd = 0;
    float m_StartClipLength = 0;
    float m_EndClipLength = 0;
    bool m_PlayingClip = false;
};

/// A customer: idles, blinks now and then, and plays the reactions its clips hold.
class MainMenuPuppet : public Component {
public:
    static constexpr const char* IDLE_ANIMATION = "Idle01";
    static constexpr const char* BLINKING_ANIMATION = "Idle02_Blink";
    static constexpr int MIN_RANDOM_TIME_REACTION = 1;
    static constexpr int MAX_RANDOM_TIME_REACTION = 4;

    static void Describe(Fields<MainMenuPuppet>& fields);

    /// The bubble's tag and switch are kept for callers that name them; the customers show no bubble.
    void Initialize(const std::string& puppetName, const std::string& idleAnimation,
                    const std::string& bubbleInnerRecipeTag = {}, bool enableBubble = false);
    /// With a random time the idle starts within a second, so that customers side by side do not move as one.
    void PlayIdle(bool randomTime);
    /// Plays the clip once and holds its end until the clip's length has passed, then idles again.
    void PlayReaction(const std::string& animationName, const std::string& bubbleAnimationFormat = {});
    void PlayLoopedAnimation(const std::string& loopAnimationName, float loopTime,
                             const std::string& startAnimationName, const std::string& endAnimationName);
    /// The idle timer's end: a blink, unless a reaction plays.
    void PlayInternalReaction();

    const std::string& GetPuppetName() const { return m_PuppetName; }
    const std::string& GetIdleAnimation() const { return m_IdleAnimation; }
    bool IsReacting() const { return m_IsReacting; }
    /// Seconds between blinks.
    float GetIdleTime() const { return m_IdleTime; }

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    bool HasClip(const std::string& name) const;
    void StartIdleTimer() { m_IdleTimerLeft = m_IdleTime; }
    void React(float seconds);

    Ref<Kelto::Animations::KeltoAnimator> m_PuppetAnimator;
    Ref<MainMenuPuppetLoopReaction> m_LoopReaction;
    std::string m_IdleAnimation;
    std::string m_PuppetName;
    bool m_IsReacting = false;
    float m_CurrentTime = 0;
    float m_ReactionTime = std::numeric_limits<float>::max();
    /// The idle timer; below zero while stopped.
    float m_IdleTimerLeft = -1;
    float m_IdleAnimationLength = 0;
    float m_BlinkAnimationLength = 0;
    float m_IdleTime = 0;
};

/// Puts the customer whose order is for this dessert beside it, once the player's level has reached the dessert, and
/// takes it away once the order is served.
class MainMenuPuppetController : public Component {
public:
    static void Describe(Fields<MainMenuPuppetController>& fields);

    void Initialize(Callback<void(Ref<MainMenuPuppet>)> onPuppetUpdated);
    Ref<MainMenuPuppet> GetPuppet() const { return m_Puppet; }
    const std::shared_ptr<Kelto::Baking::DoughvaleOrder>& GetOrder() const { return m_Order; }
    /// The customer reacts, and the game says the dessert cannot be made now.
    void PlayReaction(const std::string& animationName);
    /// Shows the customer of the dessert's open order, or nobody.
    void UpdatePuppet();
    void Deactivate();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    std::string m_DessertID;
    Ref<SceneObject> m_PuppetAnchor;
    std::string m_IdleAnimation = MainMenuPuppet::IDLE_ANIMATION;
    std::shared_ptr<Kelto::Baking::DoughvaleOrdersService> m_OrderService;
    std::shared_ptr<Progression::ProgressionService> m_ProgressionService;
    std::shared_ptr<Kelto::Baking::DoughvaleOrder> m_Order;
    Ref<MainMenuPuppet> m_Puppet;
    Callback<void(Ref<MainMenuPuppet>)> m_PuppetUpdated;
};

/// The main menu's own camera stands in for the game's while the menu shows.
class MainMenuCamera : public Component {
public:
    static void Describe(Fields<MainMenuCamera>& /*fields*/) {}

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;
};

/// Groups of passers-by behind the counter, one of which shows while there are orders.
class BackgroundCharacters : public Component {
public:
    static void Describe(Fields<BackgroundCharacters>& fields);

    void SetActiveLayout(bool ordersAvailible);

private:
    std::vector<Ref<SceneObject>> m_CharacterLayouts;
};

/// The neighbours looking in through the windows fade away while a waiting customer stands in front of them, so that
/// two faces never lie over one another, and look in again once the customer has gone by.
class PassersbyMakeWay : public Component {
public:
    static void Describe(Fields<PassersbyMakeWay>& fields);

    /// In seconds: how long a neighbour takes to fade away or back.
    static constexpr float FADE_SECONDS = 0.25f;

protected:
    void EachFrame() override;

private:
    std::vector<Ref<MainMenuPuppetController>> m_Customers;
};

}
