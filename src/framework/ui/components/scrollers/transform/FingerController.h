#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI::Scrollers {

class FingerComponent;

/// Tracks the fingers on the screen, and hands out those that no gesture uses yet.
class FingerController : public Component {
public:
    static constexpr int MaxFingerCount = 5;

    bool FingerIsAvailable() const { return !_availableFingers.empty(); }
    /// These two take the finger out of the available ones.
    Ref<FingerComponent> GetAvailableFinger();
    Ref<FingerComponent> GetFinger(int fingerId);
    void SetFingerAvailable(Ref<FingerComponent> finger);
    void UpdateFingers();

protected:
    void WhenStarted() override;
    void EachFrame() override { UpdateFingers(); }

private:
    Ref<FingerComponent> Take(Ref<FingerComponent> finger);

    std::vector<Ref<FingerComponent>> _availableFingers;
    std::vector<Ref<FingerComponent>> _inactiveFingers;
    std::unordered_map<int, Ref<FingerComponent>> _activeFingers;
};

}
