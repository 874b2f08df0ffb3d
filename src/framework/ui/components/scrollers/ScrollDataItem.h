#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class AudioClip;
class Collider;
}

namespace Kelto::UI::Scrollers {

enum class ScrollDataItemAlignment { Center, LeftOrBottom, RightOrTop };
ENUM_NAMES(ScrollDataItemAlignment, Center, LeftOrBottom, RightOrTop)

/// One item of a scroller's list.
class ScrollDataItem : public Component {
public:
    static void Describe(Fields<ScrollDataItem>& fields);

    /// Lies in a container while it is shown, and hidden under this item otherwise.
    Ref<SceneObject> ToBeDisplayed;
    /// Gives the item's size; without it, the box collider or the drawing of `ToBeDisplayed` does.
    Ref<Collider> ItemCollider;
    std::shared_ptr<AudioClip> SfxTouchBegin;
    std::shared_ptr<AudioClip> SfxTouchEnded;
    std::shared_ptr<AudioClip> SfxTap;
    ScrollDataItemAlignment Alignment = ScrollDataItemAlignment::Center;
    float AlignmentPadding = 0;
    bool ItemTappedFeedbackEnabled = false;
    Vector3 FeedbackPositionOffset{0};
    Vector3 FeedbackScaleOffset{0};
    bool ItemIsHighlighted = false;
    bool ShowInTray = true;

    virtual std::string GetItemID() const { return _itemID; }
    virtual void SetItemID(std::string id) { _itemID = std::move(id); }
    Ref<SceneObject> GetHighlightItem() const { return _highlightItem; }
    void SetHighlightItem(Ref<SceneObject> highlight) { _highlightItem = highlight; }
    virtual void HighlightItem(bool enable);
    /// By the objects' names, as in a dictionary.
    virtual int CompareTo(Ref<Component> other) const;

private:
    std::string _itemID;
    Ref<SceneObject> _highlightItem;
};

}
