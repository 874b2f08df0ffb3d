#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class BoxCollider;
}

namespace Kelto::Baking {

/// One place that a spoon fills: the spoon is over it while it lies in the zone, stops at the transfer point to tip,
/// and its spoonful falls to the bottom point. The zone stays on while the place still waits for its spoonful.
class SpoonTransferAnchor : public Component {
public:
    static void Describe(Fields<SpoonTransferAnchor>& fields);

    Ref<BoxCollider> GetDraggingZone() const { return m_DraggingZone; }
    Ref<SceneObject> GetTransferAnchor() const { return m_TransferAnchor; }
    Ref<SceneObject> GetBottomAnchor() const { return m_BottomAnchor; }
    bool IsUnfilled() const;

    virtual bool IsToolInDraggingZone(Vector3 toolPosition) const;
    /// The spoon has come: the place counts as filled from now on.
    virtual void OnDraggingZoneReached();
    virtual void OnTransferStarted() {}
    virtual void OnTransferCompleted() {}
    /// Waits for a spoonful again, showing none.
    virtual void Empty();

private:
    Ref<BoxCollider> m_DraggingZone;
    Ref<SceneObject> m_TransferAnchor;
    Ref<SceneObject> m_BottomAnchor;
};

/// What a spoon fills, place after place.
class ISpoonTransferReceiver {
public:
    virtual ~ISpoonTransferReceiver() = default;

    /// Makes every place ready.
    virtual void Init() = 0;
    /// The place under the spoon, the nearest where several are, which becomes the current one; none leaves the
    /// current one as it was.
    virtual Ref<SpoonTransferAnchor> IsToolInDraggingZone(Vector3 toolPosition) = 0;
    virtual Ref<SpoonTransferAnchor> GetCurrentAnchor() const = 0;
    /// The spoon was let go over the receiver but over no place that waits: the waiting place nearest to it, which
    /// becomes the current one. None when the spoon is not over the receiver or nothing waits.
    virtual Ref<SpoonTransferAnchor> TakeFreePlaceNear(Vector3 /*toolPosition*/) { return nullptr; }
    virtual void OnTransferStarted() = 0;
    virtual void OnTransferCompleted() = 0;
    virtual int GetNumberOfRecipientsUnfilled() const = 0;
};

/// A receiver whose places are listed in its `anchors` field: the place under the spoon is the one it fills,
/// and it stays the current one until the spoon is over another.
class SpoonPlaces : public ISpoonTransferReceiver {
public:
    Ref<SpoonTransferAnchor> IsToolInDraggingZone(Vector3 toolPosition) override;
    Ref<SpoonTransferAnchor> GetCurrentAnchor() const override { return m_CurrentAnchor; }
    Ref<SpoonTransferAnchor> TakeFreePlaceNear(Vector3 toolPosition) override;
    void OnTransferStarted() override;
    void OnTransferCompleted() override;
    int GetNumberOfRecipientsUnfilled() const override;

    const std::vector<Ref<SpoonTransferAnchor>>& GetAnchors() const { return m_Anchors; }

protected:
    /// Shows every place.
    void ShowPlaces();
    /// Every place waits for a spoonful again, and none is the current one.
    void EmptyPlaces();
    /// Lets go of the places, for a receiver that is destroyed.
    void ForgetPlaces();

    std::vector<Ref<SpoonTransferAnchor>> m_Anchors;
    /// The whole top that the places lie on: a spoon let go anywhere over it goes to the nearest waiting place.
    Ref<BoxCollider> m_Surface;

private:
    Ref<SpoonTransferAnchor> m_CurrentAnchor;
};

}
