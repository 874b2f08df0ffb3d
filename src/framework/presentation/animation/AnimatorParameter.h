/*
 * Keeps a parameter's name and hash in step by sending the constructor and `Read` through
 * `SetName`, where both change.
 */
#pragma once

#include "engine/animation/StateBehaviour.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {

/// The name of an animator's parameter, with its hash worked out once.
class AnimatorParameter {
public:
    AnimatorParameter() = default;
    explicit AnimatorParameter(std::string name) { SetName(std::move(name)); }

    void Read(const XmlNode& node, LoadContext&) { SetName(node.Text); }

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) {
        _name = std::move(name);
        // Hashes the member, since the argument has been moved from.
        _hash = AnimatorId(_name).Hash;
    }
    int GetHash() const { return _hash; }

private:
    std::string _name;
    int _hash = 0;
};

}
