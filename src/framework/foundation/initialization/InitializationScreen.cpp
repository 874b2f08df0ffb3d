/*
 * Switches the screen's root object on or off and then raises the matching event, from which
 * AppInitializer learns that the screen can be destroyed.
 */
#include "framework/foundation/initialization/InitializationScreen.h"

namespace Kelto {

REGISTER_TYPE(InitializationScreen, Component);

void InitializationScreen::Describe(Fields<InitializationScreen>& fields) {
    fields.Optional("root", &InitializationScreen::_root);
}

void InitializationScreen::Hide() {
    if (_root) _root->SetActive(false);
    OnHidden();
}

void InitializationScreen::Show() {
    if (_root) _root->SetActive(true);
    OnShown();
}

void InitializationScreen::Destroy() { GetObject().Destroy(); }

}
