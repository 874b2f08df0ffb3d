/*
 * Holds the points of a path, its name, and whether the points are relative to the object.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Tweening {

/// Points for a tween to follow.
class TweenPath : public Component {
public:
    static void Describe(Fields<TweenPath>& fields);

    std::vector<Vector3> GetPathPoints() const { return _pathPoints; }
    void SetPathPoints(std::vector<Vector3> points) { _pathPoints = std::move(points); }
    bool IsLocal() const { return _isLocal; }
    void SetIsLocal(bool isLocal) { _isLocal = isLocal; }
    const std::string& GetPathName() const { return _pathName; }
    void SetPathName(std::string name) { _pathName = std::move(name); }

    // Local points are converted anew at each call, so a result goes stale once the object moves.
    // Points that are not local come back unchanged.
    std::vector<Vector3> GetWorldSpaceNodes() const;

private:
    std::vector<Vector3> _pathPoints;
    bool _isLocal = false;
    std::string _pathName;
};

}
