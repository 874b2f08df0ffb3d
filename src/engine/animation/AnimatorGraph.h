#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateBehaviour.h"

namespace Engine {

/// The parameters, states and transitions of an `AnimatorController`.
struct AnimatorGraph {
    /// The float that scales the speed of every state.
    static constexpr const char* SPEED = "__Speed__";
    /// The empty state in which a layer starts, unless it names another.
    static constexpr const char* IDLE = "__Idle__";
    static constexpr const char* START_EVENT = "OnAnimationClipStart";
    static constexpr const char* END_EVENT = "OnAnimationClipEnd";

    enum class eType { FLOAT, INT, BOOL, TRIGGER };

    struct Parameter {
        std::string Name;
        eType Type = eType::FLOAT;
        float Value = 0;
    };

    struct Condition {
        int Parameter = 0;
        /// One of < > = and ! (differs).
        char Test = '!';
        float Value = 0;
    };

    struct State {
        std::string Name;
        std::shared_ptr<AnimationClip> Clip = {};
        std::string Group = {};
        float Speed = 1;
        std::vector<std::shared_ptr<StateBehaviour>> Behaviours = {};
    };

    struct Transition {
        static constexpr int ANY = -1;

        /// Indices of states.
        int From = ANY;
        int To = 0;
        std::vector<Condition> Conditions = {};
        /// The normalized time that the playing state must have reached.
        float After = 0;
        float Fade = 0;
    };

    struct Layer {
        std::string Name = "Base";
        float Weight = 1;
        int Start = 0;
        std::vector<State> States = {{IDLE}};
        std::vector<Transition> Transitions = {};
    };

    std::vector<Parameter> Parameters = {{SPEED, eType::FLOAT, 1}};
    std::vector<Layer> Layers;

    /// Gives the clip a state and a trigger of its name, a transition from any state, and the start and end events.
    void AddClip(Layer& layer, const std::shared_ptr<AnimationClip>& clip);
    /// Adds those of the two events that the clip lacks.
    static void AddClipEvents(AnimationClip& clip);
};

ENUM_NAMES(AnimatorGraph::eType, FLOAT, INT, BOOL, TRIGGER)

}
