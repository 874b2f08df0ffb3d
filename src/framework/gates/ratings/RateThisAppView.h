#pragma once

#include "framework/flow/views/View.h"
#include "framework/ui/styles/KUIStyleResource.h"

namespace Kelto::UI {
class KUIImage;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Ratings {

/// The screen that asks for a rating: its message, and a button to be asked again later. The voice stops while it
/// is open.
class RateThisAppView : public Flow::View {
public:
    static void Describe(Fields<RateThisAppView>& fields);

    Ref<SceneObject> StarsContainer;
    Ref<SceneObject> Message;
    Vector3 NewPosition{0};
    Ref<UI::Components::UIButton> RemindLater;

    void OnViewOpened() override;
    void OnViewClosed() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    static void OnRemindLater();

    bool _voiceoversEnableOnPause = false;
};

/// The rating's stars, in the style's main colour.
class RateThisAppPromptStars : public Component, public UI::IKUIStylable {
public:
    static void Describe(Fields<RateThisAppPromptStars>& fields);

    const std::shared_ptr<UI::KUIStyleResource>& GetStyle() const { return _style; }
    void SetStyle(const std::shared_ptr<UI::KUIStyleResource>& style) override;

protected:
    void WhenCreated() override;

private:
    std::vector<Ref<UI::KUIImage>> _images;
    std::shared_ptr<UI::KUIStyleResource> _style;
};

}
