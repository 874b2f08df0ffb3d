#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"

namespace Engine {
class Collider;
}

namespace Kelto::Baking {

class BakingTouchableObject;
class CuttingTool;

/// A knife's picture while the knife takes no cut: on its way to its next line or back to its rest, and resting
/// there. A finger that lands on it is answered at once with the knife's touch sound and a dip of its blade, where
/// it went through to what lay under the knife and nothing answered it.
class BusyKnifeTouch : public SubjectObserver {
public:
    static void Describe(Fields<BusyKnifeTouch>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenStarted() override;
    void AfterFrame() override;
    void WhenDestroyed() override;

private:
    /// Whether the knife itself takes the finger now.
    bool IsKnifeTaking() const;

    Ref<CuttingTool> m_Knife;
    Ref<BakingTouchableObject> m_TouchableObject;
    Ref<Collider> m_Collider;
};

}
