#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class HttpRequest;
}

namespace Kelto::Authentication::Legacy {

/// Asks for a file that only our own network serves.
class NetworkFileRequest : public Tracked {
public:
    /// Tells whether the file was there. A listener may destroy the request.
    Event<bool> RequestComplete;

    void Send();

private:
    void OnCompleted(HttpRequest& request);
};

}
