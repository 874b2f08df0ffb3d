/*
 * Registers with the flow manager when it starts and, if allowed, pushes the cloud values on those
 * notifications whose parameters hold `ActionNode::FromParam`.
 */
#include "framework/flow/startup/CloudSyncListener.h"

#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"

namespace Kelto::Flow {

REGISTER_TYPE(CloudSyncListener, Observer);

void CloudSyncListener::WhenStarted() {
    Observer::WhenStarted();
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->RegisterObserver(this);
}

void CloudSyncListener::WhenDestroyed() {
    Observer::WhenDestroyed();
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->UnregisterObserver(this);
}

void CloudSyncListener::OnNotify(Ref<ISubject> subject, const std::any& args) {
    // The pointer form of `any_cast` gives null for another type instead of throwing, so other
    // arguments are ignored.
    const auto* parameters = std::any_cast<FlowParameters>(&args);
    if (AllowPushCloudValues && subject.As<FlowManager>() && parameters && parameters->contains(ActionNode::FromParam))
        SaveManager::Instance()->PushCloudValues();
}

}
