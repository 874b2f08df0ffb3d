#pragma once

#include "framework/flow/views/View.h"

namespace Engine {
class BoxCollider;
class TextMesh;
}

namespace Kelto::Flow {

/// A plain prompt whose texts come from the parameters of the action that shows it: "TITLE", "MESSAGE",
/// "YES_BUTTON" and "NO_BUTTON", which are localization keys when "IS_LOCALIZED" is true. A title or a message
/// alone goes to `SingleMessage`.
class DialogView : public View {
public:
    static void Describe(Fields<DialogView>& fields);

    void OnViewLoaded(const FlowParameters& parameters) override;

    /// The text under the key, with "\n" as a line break; empty when it is no text.
    virtual std::string GetText(const FlowParameters& parameters, const std::string& key) const;
    /// An empty text leaves the mesh as it is.
    virtual void SetText(const Ref<TextMesh>& textMesh, const std::string& text) const;
    /// The key's text, or the default without a localization service.
    static std::string GetLocalizedText(const std::string& key, const std::string& defaultValue);
    static void ClearText(const Ref<TextMesh>& textMesh);

protected:
    void WhenCreated() override;

private:
    Ref<TextMesh> m_Title;
    Ref<TextMesh> m_Message;
    Ref<TextMesh> m_SingleMessage;
    Ref<TextMesh> m_YesButton;
    Ref<TextMesh> m_NoButton;
};

/// Shown while the system's permission popup is up: four touch areas fill the screen around the popup, an arrow
/// points at its button, and the guide closes itself once the answer has come.
class PermissionsGuide : public View {
public:
    static void Describe(Fields<PermissionsGuide>& fields);

    void OnViewLoaded(const FlowParameters& parameters) override;
    virtual void RequestMicPermission();
    /// Triggers "CLOSE"; also the method that the permission's answer is sent to.
    virtual void OnPermissionsComplete();

protected:
    void WhenCreated() override;

private:
    void Layout();

    Ref<SceneObject> m_Arrow;
    Ref<BoxCollider> m_TopText;
    Ref<BoxCollider> m_LeftText;
    Ref<BoxCollider> m_RightText;
    Ref<BoxCollider> m_BottomText;
};

}
