/*
 * Moves a component through its life by keeping flags for created, running and destroyed, and
 * running a hook when one changes. RefreshRunning alone sets the running flag, so the enabled and
 * disabled hooks alternate; enabling, activation and destruction all go through it. Hooks are
 * called through RunHook, which logs a standard exception, so a throwing hook does not stop the
 * step that called it.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/reflection/Fields.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

class RoutineOwner : public Tracked {
public:
    explicit RoutineOwner(const Component& component) : m_Component(component) {}

    std::string GetLogName() const override { return m_Component.GetLogName(); }

private:
    const Component& m_Component;
};

}

REGISTER_TYPE(Component, Described);

void Component::Describe(Fields<Component>& fields) { fields.Optional("enabled", &Component::m_IsEnabled); }

std::string Component::GetLogName() const { return fmt::format("{} ({})", m_Object->GetPath(), GetTypeName()); }

void Component::SetEnabled(bool isEnabled) {
    m_IsEnabled = isEnabled;
    // A constructor may choose the default.
    if (m_Object) RefreshRunning();
}

void Component::DestroyComponent() { World::AtEndOfFrame({this, &Component::DestroyComponentNow}); }

void Component::DestroyComponentNow() {
    if (!RunDestroyedHook()) return;
    Expire();
    auto& siblings = m_Object->m_Components;
    // Looked up only after the destroyed hook, which may have changed the list. Ownership is
    // handed on before the erase, because this method still reads m_Object afterwards.
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
    World::Bury(std::move(*place));
    siblings.erase(place);
    m_Object->MarkTreeChanged();
}

RoutineHandle Component::StartRoutine(Routine routine, std::function<bool()> isHeld) {
    if (m_IsDestroyed || !m_Object->IsActiveInHierarchy()) {
        Log::Error("{}: a routine cannot start on an inactive object", GetLogName());
        return {};
    }
    // Made on first use, and again after StopAllRoutines has dropped the last one.
    if (!m_RoutineOwner) m_RoutineOwner = std::make_unique<RoutineOwner>(*this);
    return Routines::Start(m_RoutineOwner.get(), std::move(routine), std::move(isHeld));
}

void Component::StopAllRoutines() { m_RoutineOwner.reset(); }

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        Log::Exception(error, GetLogName());
    }
}

void Component::CreateIfDue() {
    if (m_IsCreated || m_IsDestroyed || !m_Object->IsActiveInHierarchy()) return;
    m_IsCreated = true;
    RunHook(&Component::WhenCreated);
}

void Component::RefreshRunning() {
    const bool canRun = m_IsCreated && !m_IsDestroyed && m_Object->IsActiveInHierarchy();
    const bool shouldRun = canRun && m_IsEnabled;
    // Needed even when the running flag stays false: a disabled component on an active object can
    // start routines, and they must end when that object goes inactive.
    if (!canRun) StopAllRoutines();
    // The flag changes before the hook runs, so a hook may call back. If WhenEnabled calls
    // SetEnabled(false), the inner call sees true become false and runs WhenDisabled before
    // WhenEnabled has returned.
    if (std::exchange(m_IsRunning, shouldRun) == shouldRun) return;

    if (shouldRun) {
        World::AddRunning(*this);
        RunHook(&Component::WhenEnabled);
    } else {
        World::RemoveRunning(*this);
        StopAllRoutines();
        RunHook(&Component::WhenDisabled);
    }
}

bool Component::RunDestroyedHook() {
    // Set before the refresh, so that the component counts as unable to run and its disabled hook
    // comes before its destroyed hook.
    if (std::exchange(m_IsDestroyed, true)) return false;
    RefreshRunning();
    if (m_IsCreated) RunHook(&Component::WhenDestroyed);
    return true;
}

std::vector<Component*> Detail::GetComponentsOfAllScenes(eSearch search) { return World::GetComponents(search); }

}
