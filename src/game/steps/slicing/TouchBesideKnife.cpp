/*
 * Turns a touch that begins on one touchable object into a prompt for the current cut. It observes
 * that object from its start until it is destroyed. Each touch looks up the board's sequence, its
 * current cut and that cut's knife afresh, so nothing here goes stale when the cut or knife
 * changes.
 */
#include "game/steps/slicing/TouchBesideKnife.h"

#include "engine/audio/AudioClip.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"

namespace Kelto::Baking {

REGISTER_TYPE(TouchBesideKnife, SubjectObserver);

void TouchBesideKnife::Describe(Fields<TouchBesideKnife>& fields) {
    fields.Required("touchableObject", &TouchBesideKnife::m_TouchableObject);
    fields.Required("board", &TouchBesideKnife::m_Board);
    fields.Optional("answerSFX", &TouchBesideKnife::m_AnswerSFX);
}

void TouchBesideKnife::WhenStarted() {
    SubjectObserver::WhenStarted();
    if (!m_TouchableObject) return;
    // Unregistering first leaves one registration even if there was one before, so that one touch
    // gets one answer.
    m_TouchableObject->UnregisterObserver(this);
    m_TouchableObject->RegisterObserver(this);
}

void TouchBesideKnife::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    if (m_TouchableObject) m_TouchableObject->UnregisterObserver(this);
    m_TouchableObject = nullptr;
    m_Board = nullptr;
}

void TouchBesideKnife::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    // The pointer form of the cast gives null for an empty or different value instead of throwing.
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    if (state && *state == TouchableComponentState::TouchBegan && m_TouchableObject &&
        subject.As<BakingTouchableObject>() == m_TouchableObject)
        ShowTheKnife();
}

void TouchBesideKnife::ShowTheKnife() {
    const Ref<SlicingSequence> cuttable = m_Board ? m_Board->GetComponentInChildren<SlicingSequence>() : nullptr;
    const Ref<SliceSection> cut = cuttable ? cuttable->GetCurrentSliceSection() : nullptr;
    // A cut that is not enabled yields no knife, so the touch goes unanswered.
    const Ref<CuttingTool> knife = cut && cut->IsEnabled() ? cut->GetCuttingTool() : nullptr;
    // Only a knife that waits for the finger: one being drawn or cutting by itself already shows the way.
    if (!knife || !knife->GetTouchableObject() || !knife->GetTouchableObject()->IsActive() || knife->IsSlicing() ||
        knife->IsAutoCompleting())
        return;
    // The knife was reached through `cut`, so `cut` cannot be null here.
    knife->AnswerTouchBeside(m_AnswerSFX);
    cut->ShowHintNow();
}

}
