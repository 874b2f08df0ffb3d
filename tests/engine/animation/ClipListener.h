/*
 * Gives clips two fields to drive and a method to call by name, and records the calls and
 * animation passes for tests to read.
 */
#pragma once

#include "engine/reflection/Fields.h"
#include "engine/scene/Component.h"

namespace Testing {

/// Something for clips to animate and to call.
class ClipListener : public Engine::Component {
public:
    static void Describe(Engine::Fields<ClipListener>& fields) {
        fields.Optional("tint", &ClipListener::Tint);
        fields.Optional("face", &ClipListener::Face);
        fields.Method("Hear", &ClipListener::Hear);
    }

    void Hear(const std::string& word) {
        // The word is noted before Reaction runs, because a reaction may destroy this object.
        Heard += word;
        Reaction(word);
    }
    void WhenAnimated() override { ++Animations; }

    Engine::Color Tint = Engine::Color::White();
    std::string Face = "Calm";
    std::string Heard;
    int Animations = 0;
    Engine::Callback<void(const std::string&)> Reaction;
};

}
