/*
 * Keeps one component across scenes to raise the per-frame events, adopting one that exists or
 * else creating it before the first scene or on request.
 */
#include "framework/foundation/time/UpdateRunner.h"

namespace Kelto {

REGISTER_TYPE(UpdateRunner, Component);
REGISTER_HOOK(BEFORE_FIRST_SCENE, UpdateRunner::CreateInstance);

Ref<UpdateRunner> UpdateRunner::Instance() {
    CreateInstance();
    return s_instance;
}

void UpdateRunner::CreateInstance() {
    if (!s_instance) s_instance = FindComponent<UpdateRunner>();
    if (s_instance) return;

    const Ref<SceneObject> object = SceneObject::Create("UpdateRunner");
    s_instance = object->AddComponent<UpdateRunner>();
    object->KeepAcrossScenes();
}

}
