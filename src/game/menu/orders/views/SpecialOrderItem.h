/*
 * Declares the card that shows a baking order, the request cells inside it and a few small
 * controls used around such orders. A SpecialOrderItem holds its order by shared pointer and keeps
 * a list of SpecialOrderRequestItem cells, and it passes each cell a request with the size it may
 * take up. The virtual methods let the game change single steps, as DoughvaleOrderRequestItem does
 * for the completion mark and the sprite. Pulsing is started and stopped through the card, while
 * the pulse state itself lives in the cells.
 */
#pragma once

#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollDataItem.h"
#include "framework/ui/components/text/TextArea.h"
#include "game/recipe/orders/IBakingOrder.h"

namespace Engine {
class BoxCollider;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::UI::Components {
class BoundedText;
}

namespace Kelto::Baking {

// Forward declarations are enough here because the orders and requests are held by shared pointer
// or passed by reference. Code that calls their methods has to include their own header.
class SpecialOrder;
class SpecialOrderRequest;

/// One request cell of an order card: the request's icon, which can pulse, and a star once it is met.
class SpecialOrderRequestItem : public Component {
public:
    static constexpr float PULSE_SIN_VELOCITY = 5;
    static inline const Vector3 PULSE_SCALE{0.05f, 0.05f, 0.05f};
    // Ends with a slash, so a sprite's name can be appended to it directly.
    static constexpr const char* SPRITE_DATA_PATH_PREFIX = "SpriteCollections/Tray/Icons/";

    static void Describe(Fields<SpecialOrderRequestItem>& fields);

    std::string RequestType;
    std::string RequestValue;

    virtual void UpdateRequest(const std::string& type, const std::string& value, const std::string& iconPath,
                               bool isAccomplished, Vector2 cellSize, bool resize);
    virtual void UpdateRequest(const SpecialOrderRequest& request);
    /// Scales the object down, never up, until its drawings fit the cell.
    virtual void ResizeToFit(SceneObject& object, Vector2 cellSize);
    virtual void ActivateCompletion(bool isAccomplished);
    // The last two parameters are in the opposite order to UpdateRequest: resize comes before
    // cellSize here. An override that forwards from one method to the other has to swap them.
    virtual void SetSprite(const std::string& type, const std::string& value, const std::string& iconPath, bool resize,
                           Vector2 cellSize);
    // Empty by default, so a subclass that overrides it has no base behaviour to call.
    virtual void OnAccomplishedStatusChanged(bool /*isAccomplished*/) {}

    /// 0 pulses until stopped.
    void StartPulsing(int numPulses);
    void StopPulsing();
    bool IsPulsing() const { return m_IsPulsing; }
    Ref<KeltoSprite> GetCompletionStar() const { return m_CompletionStar; }
    Ref<SceneObject> GetRequestIcon() const { return m_RequestIcon; }
    Vector3 GetInitialScale() const { return m_InitialScale; }

protected:
    void EachFrame() override;

    Ref<KeltoSprite> m_CompletionStar;
    Ref<SceneObject> m_RequestIcon;
    // One on each axis until a real scale is stored, so a scale computed from it before then
    // leaves the size unchanged.
    Vector3 m_InitialScale{1};

private:
    bool m_PreviousAccomplishedStatus = false;
    bool m_IsPulsing = false;
    float m_CurrentPulseVelocity = 0;
    // Zero has a meaning of its own here, pulsing without an end, so it can't serve as a sign that
    // no pulse is running. That is what m_IsPulsing is for.
    int m_NumPulses = 0;
};

/// The game's request cell: check marks in place of stars, and icons drawn by the game's reward rules.
class DoughvaleOrderRequestItem : public SpecialOrderRequestItem {
public:
    static constexpr const char* CHECKMARK_EMPTY = "Checkmark_Empty";
    static constexpr const char* CHECKMARK_COMPLETED = "Checkmark_Completed";

    // Adds nothing to the base but has to be declared: overriding just the other overload would
    // hide this one from callers that hold a DoughvaleOrderRequestItem.
    void UpdateRequest(const std::string& type, const std::string& value, const std::string& iconPath,
                       bool isAccomplished, Vector2 cellSize, bool resize) override {
        SpecialOrderRequestItem::UpdateRequest(type, value, iconPath, isAccomplished, cellSize, resize);
    }
    void UpdateRequest(const SpecialOrderRequest& request) override;
    void ActivateCompletion(bool isAccomplished) override;
    void SetSprite(const std::string& type, const std::string& value, const std::string& iconPath, bool resize,
                   Vector2 cellSize) override;
};

/// An order's card: who orders, the requests in a row, and a star once it is served.
class SpecialOrderItem : public UI::Scrollers::ScrollDataItem {
public:
    static constexpr float SPACE_BETWEEN_REQUESTS = 25;
    static constexpr const char* SPECIAL_ORDER_TEXT_PREFIX = "SPECIAL_ORDER_";
    static constexpr const char* RECIPE = "Recipe";

    static void Describe(Fields<SpecialOrderItem>& fields);

    virtual void UpdateItem(const std::shared_ptr<IBakingOrder>& order, bool updateStar);
    // Refreshes the card with the order it already holds, which is null if none was ever set. The
    // member is passed by reference, so an override that reassigns m_SpecialOrder also changes its
    // own order argument while it runs.
    void UpdateItem(bool updateStar) { UpdateItem(m_SpecialOrder, updateStar); }
    virtual void ShowCompletionStar();
    virtual void UpdateCompletionStar(const std::shared_ptr<IBakingOrder>& order, bool updateStar);
    virtual void UpdateRequest(int index, const IBakingOrderRequest& request, Vector2 cellSize, bool resize);
    virtual void CenterRequest(int index, float columnSize, bool active);
    virtual float CalculateColumnSize(const std::shared_ptr<IBakingOrder>& order, const std::string& type);
    // The base card has no total and reports 0 whatever the order or type. A subclass that shows
    // one overrides this.
    virtual int DisplayTotal(const std::shared_ptr<IBakingOrder>& /*order*/, const std::string& /*type*/) { return 0; }
    virtual void HandleUnusedContainer(const std::shared_ptr<IBakingOrder>& order, int containerIndex, float columnSize,
                                       Vector2 cellSize);

    // Takes one request at a time. The hint calls it once for each request it wants to stand out,
    // then calls StopPulsingRequest a single time for the whole card.
    void StartPulsingRequest(const IBakingOrderRequest& request);
    void StopPulsingRequest();
    void DisplayDecorations(bool display);
    int GetShowCount() const { return m_ShowCount; }
    const std::shared_ptr<IBakingOrder>& GetSpecialOrder() const { return m_SpecialOrder; }
    // Returns the card's own vector, not a copy, so don't keep the reference longer than the card.
    const std::vector<Ref<SpecialOrderRequestItem>>& GetRequestContainers() const { return m_RequestContainers; }

protected:
    Ref<KeltoSprite> m_FriendAsset;
    std::vector<Ref<SpecialOrderRequestItem>> m_RequestContainers;
    std::vector<Ref<SceneObject>> m_RequestSeparators;
    Ref<BoxCollider> m_RequestContainerSize;
    Ref<BoundedText> m_OrderName;
    Ref<SceneObject> m_Decorations;
    Ref<SceneObject> m_Star;
    std::shared_ptr<IBakingOrder> m_SpecialOrder;
    Vector2 m_LastCellSize{0};
    int m_ShowCount = 0;
    // Starts at the shared constant but is kept per card, so a subclass can change the gap without
    // touching other cards.
    float m_SpaceBetweenRequests = SPACE_BETWEEN_REQUESTS;
};

/// A play button that stands for one special order.
class SpecialOrderPlayButton : public UIButton {
public:
    const std::shared_ptr<SpecialOrder>& GetSpecialOrder() const { return m_SpecialOrder; }
    // Takes the pointer by value and moves it in, so a caller can hand over its share or keep a
    // copy. Passing null clears the button's order.
    void SetSpecialOrder(std::shared_ptr<SpecialOrder> order) { m_SpecialOrder = std::move(order); }

private:
    std::shared_ptr<SpecialOrder> m_SpecialOrder;
};

/// A star that is full or empty.
class DoughvaleOrderRequestStar : public Component {
public:
    static void Describe(Fields<DoughvaleOrderRequestStar>& fields);

    void SetState(bool active);

private:
    Ref<SceneObject> m_Full;
};

/// A text area whose wrapped lines start a little in.
class SharingTextArea : public TextArea {
public:
    static constexpr float LINE_BREAK_TAB_SIZE = 40;

    // A fixed value, so the indentation doesn't depend on the text or on the font size.
    float GetLineBreakIndentation() override { return LINE_BREAK_TAB_SIZE; }
};

}
