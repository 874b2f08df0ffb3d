#pragma once

#include "framework/presentation/touch/TouchHandler.h"

namespace Kelto {

/// The owner of a touchable, slider or draggable. A cancel reaches it as `OnTouchEnded`.
class ITouchable {
public:
    virtual ~ITouchable() = default;

    /// True accepts the touch.
    virtual bool OnTouchBegan(const TouchEvent& evt) = 0;
    virtual void OnTouchEnded(const TouchEvent& evt) = 0;
    virtual void OnTouchMoved(const TouchEvent& evt) = 0;
};

/// Base of the ready-made touch behaviours. A scene component holds one by `std::unique_ptr`, and may drop it at any
/// time, which unregisters it:
///
///     m_Touch = std::make_unique<TouchableComponent>(*this, true);
///     m_Touch->RegisterTouchComponent(TouchPriority::Medium);
class BaseTouchComponent : public Tracked, public ITouchHandler {
public:
    BaseTouchComponent(const BaseTouchComponent&) = delete;
    ~BaseTouchComponent() override { UnregisterTouchComponent(); }

    Ref<SceneObject> GetOwner() const override { return _owner; }
    TouchHandler& GetTouchHandler() { return _handler; }

    /// Neither creates the touch manager: without one, nothing is registered.
    void RegisterTouchComponent(TouchPriority priority = TouchHandler::DefaultPriority);
    void UnregisterTouchComponent();

    void FingerCancel(const TouchEvent&) override {}
    void FingerEnd(const TouchEvent&) override {}
    void FingerMove(const TouchEvent&) override {}

protected:
    BaseTouchComponent(Component& owner, bool swallowsTouches);

    /// The owner as the interface that this behaviour calls. Throws `ArgumentError` when it is not one.
    template <class Interface>
    static Ref<Interface> RequireOwner(Component& owner, std::string_view behaviour) {
        if (auto* typed = dynamic_cast<Interface*>(&owner)) return typed;
        FailOwner(owner, typeid(Interface), behaviour);
    }

    bool HasFinger() const { return !_handler.GetClaimedTouches().empty(); }

private:
    [[noreturn]] static void FailOwner(const Component& owner, std::type_index needed, std::string_view behaviour);

    Ref<SceneObject> _owner;
    TouchHandler _handler;
};

}
