#pragma once

#include "framework/flow/IConfirmationDialog.h"

namespace Kelto::UI {

/// Asks whether to leave, when the back key is pressed on a screen that leaves on back. Leaving sends the app to the
/// background; it does not end it.
class AppQuitConfirmationDialog : public Flow::IConfirmationDialog {
public:
    static constexpr const char* DelayTag = "AppQuitConfirmationDialog";
    /// An open door and the way out, which ask the question without words.
    static constexpr const char* PICTURE = "Textures/UI/Dialog/Leave";

    void Show() override;
    /// Drops a pending departure, and closes the prompt.
    static void TriggerCloseAction();
    void SuspendProcessAfterDelay();
    static void SuspendProcess();
};

}
