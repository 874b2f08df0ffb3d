#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

class IPausable {
public:
    virtual ~IPausable() = default;

    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
};

/// Held by an `IPausable` to hear of the global pause, from its construction until `Unregister` or its destruction.
class PausableComponent : public Tracked {
public:
    /// Throws unless the owner is an `IPausable`.
    explicit PausableComponent(Tracked* owner);
    PausableComponent(const PausableComponent&) = delete;
    PausableComponent& operator=(const PausableComponent&) = delete;
    ~PausableComponent() override;

    std::string Identifier;

    bool IsPaused() const { return _isPaused; }
    void Unregister();
    void PauseBegin();
    void PauseEnd();
    /// The owner's class.
    virtual std::string ToString() const;

protected:
    Ref<IPausable> PausableObj;

private:
    bool _isPaused = false;
};

}
