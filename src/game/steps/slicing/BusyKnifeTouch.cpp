/*
 * Answers a finger that lands on a knife while that knife takes no touches itself. After each
 * frame the collider beside this component is set to the opposite of the knife's own touchable
 * object, and a touch that begins on the touchable object watched here is passed on to
 * CuttingTool::AnswerTouchWhileBusy.
 */
#include "game/steps/slicing/BusyKnifeTouch.h"

#include "engine/physics/Collider.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/slicing/CuttingTool.h"

namespace Kelto::Baking {

REGISTER_TYPE(BusyKnifeTouch, SubjectObserver);

void BusyKnifeTouch::Describe(Fields<BusyKnifeTouch>& fields) {
    fields.Required("knife", &BusyKnifeTouch::m_Knife);
    fields.Required("touchableObject", &BusyKnifeTouch::m_TouchableObject);
}

void BusyKnifeTouch::WhenStarted() {
    SubjectObserver::WhenStarted();
    m_Collider = GetComponent<Collider>();
    if (!m_TouchableObject) return;
    m_TouchableObject->UnregisterObserver(this);
    m_TouchableObject->RegisterObserver(this);
    // Sets the collider at once, so that it does not wait for the end of a frame to match the
    // knife.
    AfterFrame();
}

void BusyKnifeTouch::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    if (m_TouchableObject) m_TouchableObject->UnregisterObserver(this);
    m_TouchableObject = nullptr;
    m_Knife = nullptr;
    m_Collider = nullptr;
}

bool BusyKnifeTouch::IsKnifeTaking() const {
    const Ref<BakingTouchableObject> knife = m_Knife ? m_Knife->GetTouchableObject() : nullptr;
    return knife && knife->IsActive();
}

// Found only while the knife is not: over the same picture, the knife that takes the finger comes first.
void BusyKnifeTouch::AfterFrame() {
    if (m_Collider) m_Collider->SetEnabled(!IsKnifeTaking());
}

void BusyKnifeTouch::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    // The knife is asked again because the collider changes after the frame: a knife enabled since
    // then would otherwise be answered as busy.
    if (!state || *state != TouchableComponentState::TouchBegan || !m_Knife || !m_TouchableObject ||
        subject.As<BakingTouchableObject>() != m_TouchableObject || IsKnifeTaking())
        return;
    m_Knife->AnswerTouchWhileBusy();
}

}
