#pragma once

#include "engine/animation/AnimatorController.h"

namespace Engine {

/// Another controller's state machine, with some of its clips replaced.
class OverrideController : public AnimatorController {
public:
    /// A base clip and its replacement, if it has one.
    using Pair = std::pair<Clip, Clip>;

    OverrideController() = default;
    explicit OverrideController(std::shared_ptr<AnimatorController> base) { SetBase(std::move(base)); }

    /// Drops all replacements.
    void SetBase(std::shared_ptr<AnimatorController> base);

    /// One pair for each base clip.
    std::vector<Pair> GetOverrides() const;
    void ApplyOverrides(const std::vector<Pair>& pairs);
    /// No clip puts the base clip back.
    void SetOverride(std::string_view baseClipName, Clip clip);

    Clip Resolve(const Clip& baseClip) const override;

protected:
    /// `base` is the other controller; each clip that it lists replaces the base clip of the same name.
    void Read(const XmlNode& element, LoadContext& context) override;

private:
    Clip FindOverride(const Clip& baseClip) const;

    std::shared_ptr<AnimatorController> m_Base;
    /// By the name of the base clip.
    std::map<std::string, Clip> m_Overrides;
};

}
