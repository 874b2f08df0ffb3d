/*
 * Hands out copies of a template by driving a generic pool and hooking into its create, get and
 * release steps. A new instance is tagged with its pool, then parked: switched off and put under
 * the container. Taking it reverses the parking, and releasing it parks it again. The container is
 * made in `WhenCreated`; before that, instances are switched off but keep their parent.
 */
#include "framework/foundation/pooling/SceneObjectPool.h"

#include "engine/core/Strings.h"

namespace Kelto {

REGISTER_TYPE(SceneObjectPool, Component);
REGISTER_TYPE(SceneObjectPoolTag, Component);

void SceneObjectPool::Describe(Fields<SceneObjectPool>& fields) {
    fields.Optional("template", &SceneObjectPool::_template);
}

SceneObjectPool::SceneObjectPool()
    : _pool({this, &SceneObjectPool::CreateInstance}, {this, &SceneObjectPool::OnCreate},
            {this, &SceneObjectPool::OnGet}, {this, &SceneObjectPool::OnRelease}) {}

std::string SceneObjectPool::GetContainerName() const { return _container ? _container->GetName() : ""; }

void SceneObjectPool::SetContainerName(const std::string& name) {
    if (_container) _container->SetName(name);
}

// Calls merge: after a target of 10, a call with 5 still fills up to 10, but at the new interval.
void SceneObjectPool::TemporalFill(int count, float interval) {
    _temporalFillInterval = interval;
    _temporalFillTargetCount = std::max(_temporalFillTargetCount, count);
}

void SceneObjectPool::Clear() {
    // Each `Get` takes one waiting instance out, so the loop ends; it also raises `ActionOnGet`
    // just before the instance is destroyed.
    while (GetCountInactive() > 0)
        if (const Instance instance = Get()) instance->Destroy();
}

void SceneObjectPool::WhenCreated() { _container = SceneObject::Create("SceneObjectPool", GetObject()); }

void SceneObjectPool::EachFrame() {
    // An interval of 0 means off, and then the timer stands still. With 0.5 and frames of 0.2
    // seconds, the third frame creates one, and the excess is dropped.
    if (_temporalFillInterval <= 0 || (_temporalFillTimer += Time::UnscaledDelta()) < _temporalFillInterval) return;
    Create();
    _temporalFillTimer = 0;
    // Instances in use count towards the target too.
    if (GetCountAll() >= _temporalFillTargetCount) _temporalFillInterval = 0;
}

SceneObjectPool::Instance SceneObjectPool::CreateInstance() {
    if (!_template) return SceneObject::Create("Object");
    const Instance instance = Instantiate(_template, {{}, Vector3(0), Quaternion(1, 0, 0, 0)});
    instance->SetName(Strings::Replace(instance->GetName(), "(Clone)", ""));
    return instance;
}

void SceneObjectPool::OnCreate(const Instance& instance) {
    if (instance) instance->AddComponent<SceneObjectPoolTag>()->Pool = this;
    Park(instance);
    ActionOnCreate(instance);
}

void SceneObjectPool::OnGet(const Instance& instance) {
    if (instance) instance->SetActive(true);
    if (instance && _container) instance->SetParent(nullptr, eKeep::LOCAL_POSE);
    ActionOnGet(instance);
}

void SceneObjectPool::OnRelease(const Instance& instance) {
    Park(instance);
    ActionOnRelease(instance);
}

void SceneObjectPool::Park(const Instance& instance) {
    if (instance) instance->SetActive(false);
    if (instance && _container) instance->SetParent(_container, eKeep::LOCAL_POSE);
}

void SceneObjectPoolTag::Release() {
    if (Pool) Pool->Release(GetObject());
}

}
