/*
 * Ties a singleton's registration to its component's life: `Initialize` runs on creation, `Clear`
 * on destruction after the base class's own handling.
 */
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto {

REGISTER_TYPE(SingletonComponentBase, SubjectObserver);

Ref<SceneObject> SingletonComponentBase::FindOrCreateObject(const std::string& name) {
    const Ref<SceneObject> found = SceneObject::Find(name);
    return found ? found : SceneObject::Create(name);
}

void SingletonComponentBase::WhenCreated() { Initialize(); }

void SingletonComponentBase::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    Clear();
}

}
