/*
 * Posts the search for the receiver together with the call, so the object is looked up when the
 * posted work runs, not when the message is sent; the work owns its strings, as the sender may be
 * gone.
 */
#include "engine/scene/Messages.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Messages {

void Send(std::string objectName, std::string method, std::string argument) {
    MainThread::Post(
        Unowned([objectName = std::move(objectName), method = std::move(method), argument = std::move(argument)] {
            const Ref<SceneObject> receiver = SceneObject::Find(objectName);
            if (!receiver || !receiver->CallMethod(method, argument))
                Log::Warning("Nothing received the message {}.{}", objectName, method);
        }));
}

}
