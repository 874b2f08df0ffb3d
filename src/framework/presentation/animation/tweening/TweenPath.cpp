/*
 * Reads the path's settings, all of them optional, and gives its points in world space. The
 * conversion works on a copy, so the stored points stay as they were set.
 */
#include "framework/presentation/animation/tweening/TweenPath.h"

namespace Kelto::Tweening {

REGISTER_TYPE(TweenPath, Component);

void TweenPath::Describe(Fields<TweenPath>& fields) {
    fields.Optional("pathPoints", &TweenPath::_pathPoints);
    fields.Optional("isLocal", &TweenPath::_isLocal);
    fields.Optional("pathName", &TweenPath::_pathName);
}

std::vector<Vector3> TweenPath::GetWorldSpaceNodes() const {
    std::vector<Vector3> nodes = _pathPoints;
    if (_isLocal)
        for (Vector3& node : nodes)
            node = GetObject().TransformPoint(node);
    return nodes;
}

}
