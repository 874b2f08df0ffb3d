/*
 * Polls the back key and turns its press and release into events.
 */
#include "framework/flow/platform/android/BackButton.h"

#include "engine/input/Input.h"

namespace Kelto::Platforms::Android {

REGISTER_TYPE(BackButton, Component);

Ref<BackButton> BackButton::Create() { return SceneObject::Create("BackButton")->AddComponent<BackButton>(); }

// The enabled check sits here and not in `EachFrame`, so it also holds for code that calls this
// directly.
void BackButton::Press() {
    if (IsEnabled()) Pressed();
}

void BackButton::Release() {
    if (IsEnabled()) Released();
}

void BackButton::EachFrame() {
    if (Input::WasKeyPressed(eKey::BACK))
        Press();
    else if (Input::WasKeyReleased(eKey::BACK))
        Release();
}

}
