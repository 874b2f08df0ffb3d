/*
 * Hides the choice of coordinate space behind one interface, so the interpolation routines read
 * and write a pose the same way for world, local and anchored movement. Start and target values
 * must be meant in the space of the chosen strategy, since nothing here converts between them.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Animations::Interpolation {

/// The space in which an interpolation reads and writes its object.
class ITransformStrategy {
public:
    // Lets a strategy be destroyed through the interface pointer that its owner holds.
    virtual ~ITransformStrategy() = default;

    virtual Vector3 GetPosition() const = 0;
    virtual Vector3 GetEuler() const = 0;
    virtual void SetPosition(Vector3 position) = 0;
    virtual void SetEuler(Vector3 euler) = 0;
};

/// A screen-space rectangle, moved by its anchored position; its depth is that of its local position.
class AnchoredTransformStrategy : public ITransformStrategy {
public:
    explicit AnchoredTransformStrategy(Ref<RectTransform> transform) : _transform(transform) {}

    Vector3 GetPosition() const override {
        // The anchored position has only two axes, so z comes from the local position.
        return Vector3(_transform->GetAnchoredPosition(), _transform->GetObject().GetLocalPosition().z);
    }
    Vector3 GetEuler() const override { return _transform->GetObject().GetLocalEulerAngles(); }
    void SetPosition(Vector3 position) override {
        _transform->SetAnchoredPosition(Vector2(position));
        SceneObject& object = _transform->GetObject();
        // Read after the anchored position is set, so that x and y go back as they now stand;
        // values read earlier could undo the move.
        const Vector3 local = object.GetLocalPosition();
        object.SetLocalPosition({local.x, local.y, position.z});
    }
    void SetEuler(Vector3 euler) override { _transform->GetObject().SetLocalEulerAngles(euler); }

private:
    Ref<RectTransform> _transform;
};

// Reads and writes the pose in world space, so the target does not shift with the object's parent.
class WorldTransformStrategy : public ITransformStrategy {
public:
    explicit WorldTransformStrategy(Ref<SceneObject> transform) : _transform(transform) {}

    Vector3 GetPosition() const override { return _transform->GetPosition(); }
    Vector3 GetEuler() const override { return _transform->GetEulerAngles(); }
    void SetPosition(Vector3 position) override { _transform->SetPosition(position); }
    void SetEuler(Vector3 euler) override { _transform->SetEulerAngles(euler); }

private:
    Ref<SceneObject> _transform;
};

// Reads and writes the pose relative to the parent, so the object keeps following its parent while
// it moves.
class LocalTransformStrategy : public ITransformStrategy {
public:
    explicit LocalTransformStrategy(Ref<SceneObject> transform) : _transform(transform) {}

    Vector3 GetPosition() const override { return _transform->GetLocalPosition(); }
    Vector3 GetEuler() const override { return _transform->GetLocalEulerAngles(); }
    void SetPosition(Vector3 position) override { _transform->SetLocalPosition(position); }
    void SetEuler(Vector3 euler) override { _transform->SetLocalEulerAngles(euler); }

private:
    Ref<SceneObject> _transform;
};

}
