#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// Shows the check mark of a job well done, one at a time. It goes with the scene that it was made in.
class BakingCommonFunctions : public Component {
public:
    using OnCheckMarkDisappeared = Callback<>;

    static Ref<BakingCommonFunctions> Instance();
    static bool IsInstanceNull() { return !m_Instance; }

    /// Shows the check mark over that point of the screen, at the depth of its template. Replaces a check mark that
    /// still shows, whose callback is then never called.
    void ShowCheckmark(Vector3 position, OnCheckMarkDisappeared onCheckMarkDisappeared = {},
                       std::string_view templateSuffix = {});

    void OnNativePopupCancel(int /*buttonIndex*/) { m_IsShowingDownloadFailedPopup = false; }
    void OnNativePopupOtherButton(int /*buttonIndex*/) {}

protected:
    void WhenDestroyed() override;

private:
    void OnCheckmarkDisappeared();

    static inline Ref<BakingCommonFunctions> m_Instance;

    OnCheckMarkDisappeared m_OnCheckMarkDisappeared;
    bool m_IsShowingDownloadFailedPopup = false;
    Ref<SceneObject> m_Checkmark;
};

}
