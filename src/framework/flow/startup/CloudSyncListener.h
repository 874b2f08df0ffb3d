#pragma once

#include "framework/foundation/patterns/Observer.h"

namespace Kelto::Flow {

/// Has the cloud values pushed after every completed change of screen.
class CloudSyncListener : public Observer {
public:
    bool AllowPushCloudValues = false;

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
};

}
