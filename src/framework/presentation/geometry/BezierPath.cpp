/*
 * Keeps cubic control points, samples them into a polyline and answers positions by ratio from it.
 * `Generate` picks the sampling, `PreCalculatePoints` adds the two path ends, and `GetLocalPoint`
 * walks the result. Each edit of the control points measures `_length` again but leaves the
 * polyline alone, so `PreCalculatePoints` has to follow before queries show the new shape. Control
 * points and polyline are in the object's space; world positions are computed on request.
 */
#include "framework/presentation/geometry/BezierPath.h"

#include "framework/presentation/geometry/Bezier.h"

namespace Kelto::Curves {

REGISTER_TYPE(BezierPath, Component);

void BezierPath::Describe(Fields<BezierPath>& fields) {
    fields.Optional("curveType", &BezierPath::CurveType);
    fields.Optional("curveDefinition", &BezierPath::CurveDefinition);
    fields.Optional("segmentCount", &BezierPath::SegmentCount);
    fields.Optional("pointDistance", &BezierPath::PointDistance);
    fields.Optional("extendOffset", &BezierPath::ExtendOffset);
    fields.Optional("precision", &BezierPath::Precision);
    fields.Optional("points", &BezierPath::_points);
}

// De Casteljau's construction: interpolating the points repeatedly at `t` gives the point on the
// curve, and the intermediate points are the handles of both halves. The halves share `middle`, so
// they join without a gap.
std::pair<BezierPath::Segment, BezierPath::Segment> BezierPath::SplitBezier(const Segment& segment, float t) {
    const auto [p0, p1, p2, p3] = segment;
    const Vector3 a = Math::Lerp(p0, p1, t), b = Math::Lerp(p1, p2, t), c = Math::Lerp(p2, p3, t);
    const Vector3 d = Math::Lerp(a, b, t), e = Math::Lerp(b, c, t);
    const Vector3 middle = Math::Lerp(d, e, t);
    return {{p0, a, d, middle}, {middle, e, c, p3}};
}

void BezierPath::SetPoints(std::vector<Vector3> points) {
    _points = std::move(points);
    UpdateLength();
}

std::vector<Vector3> BezierPath::GetPathWorldPoints() const {
    std::vector<Vector3> points = _pathPoints;
    for (Vector3& point : points)
        point = GetObject().TransformPoint(point);
    return points;
}

// Throws on an empty control list. When `Generate` yields nothing, the path is the straight line
// between its ends.
void BezierPath::PreCalculatePoints() {
    _pathPoints = {_points.at(0)};
    for (const Sample& sample : Generate())
        _pathPoints.push_back(sample.Point);
    _pathPoints.push_back(_points.back());
}

Vector3 BezierPath::GetPointOnPath(float ratio, eSpace space) {
    if (!IsPreCalculated()) {
        // A path may be asked before its object has ever been active.
        if (_length == 0) WhenCreated();
        PreCalculatePoints();
    }
    const Vector3 point = GetLocalPoint(ratio);
    return space == eSpace::WORLD ? GetObject().TransformPoint(point) : point;
}

float BezierPath::GetNearestPoint(Vector3 point, float ratioIncrement, eSpace space) {
    if (!(ratioIncrement > 0)) throw ArgumentOutOfRangeError("ratioIncrement");
    float nearestRatio = 0;
    float nearest = std::numeric_limits<float>::infinity();
    // Running past 1 makes sure the end is tried: an increment of 0.3 gives 0, 0.3, 0.6, 0.9 and
    // 1.2, and the last is the end point, reported as 1.
    for (float ratio = 0; ratio < 1 + ratioIncrement; ratio += ratioIncrement) {
        const Vector3 offset = GetPointOnPath(ratio, space) - point;
        if (glm::dot(offset, offset) >= nearest) continue;
        nearest = glm::dot(offset, offset);
        nearestRatio = std::min(ratio, 1.0f);
    }
    return nearestRatio;
}

float BezierPath::GetPointDistance(float ratio, float ratioIncrement) {
    if (!(ratioIncrement > 0)) throw ArgumentOutOfRangeError("ratioIncrement");
    float distance = 0;
    for (float step = ratioIncrement; step <= ratio; step += ratioIncrement)
        distance += glm::distance(GetPointOnPath(step), GetPointOnPath(step - ratioIncrement));
    return distance;
}

void BezierPath::Extend() {
    if (GetPointCount() < MinPointCount) return;
    const Vector3 direction = Math::Normalized(_points.back() - _points.end()[-2]);
    const Vector3 offset{ExtendOffset, 0, 0};
    // With the end at (0, 0, 0), a direction of (0, 1, 0) and an offset of 1, the new points are
    // (-1, 1, 0), (-1, 2, 0) and (-2, 3, 0).
    const Vector3 first = _points.back() + direction - offset;
    const Vector3 second = first + direction;
    _points.insert(_points.end(), {first, second, second + direction - offset});
    UpdateLength();
}

void BezierPath::Extend(float distance) {
    if (GetPointCount() < MinPointCount) return;
    const Vector3 node = GetPointOnPath(distance, eSpace::SELF);
    const Vector3 offset{ExtendOffset, 0, 0};
    // Inserting before the last two points keeps the old end and its handle for the second part:
    // p0 p1 p2 p3 becomes p0, p1, the three new points, p2, p3. Unlike `Add`, this does not
    // preserve the shape.
    _points.insert(_points.end() - 2, {node - offset, node, node + offset});
    UpdateLength();
}

void BezierPath::Add(Vector3 point) {
    const std::vector<Sample> samples = Generate();
    const auto nearest =
        std::ranges::min_element(samples, {}, [&](const Sample& sample) { return glm::distance(sample.Point, point); });
    if (nearest == samples.end()) return;

    const auto at = _points.begin() + nearest->Index;
    const auto [first, second] = SplitBezier({at[0], at[1], at[2], at[3]}, nearest->T);
    // The halves overwrite the two old handles, and the three points between them go in after: p0,
    // first[1], first[2], the split point, second[1], second[2], p3. The insertion comes last
    // because it may invalidate `at`.
    at[1] = first[1];
    at[2] = second[2];
    _points.insert(at + 2, {first[2], first[3], second[1]});
    UpdateLength();
}

void BezierPath::Reduce() {
    if (GetPointCount() < MinPointCount + BezierIncrement) return;
    _points.resize(_points.size() - BezierIncrement);
    UpdateLength();
}

void BezierPath::GenerateFourPointBezier(const std::vector<Vector3>& nodes, float apexHeight, eSpace space) {
    if (nodes.size() < 2)
        return Log::Error(
            "There are not enough nodes in the list to generate a bezier curve (minimum of 2 nodes required).");
    if (nodes.size() > 3)
        return Log::Warning("The node list has a valid count for a bezier curve; no node generation is required.");

    const Vector3 origin = space == eSpace::WORLD ? GetObject().GetPosition() : Vector3(0);
    const Vector3 start = nodes.front() - origin;
    const Vector3 end = nodes.back() - origin;
    const Vector3 apex = nodes.size() == 3
                             ? nodes[1] - origin
                             : Vector3((start.x + end.x) / 2, start.y + apexHeight, (start.z + end.z) / 2);
    // Handles two thirds of the way to the apex make the cubic equal to the quadratic curve with
    // that apex. The arc therefore rises half as high: an apex 3 above level ends puts the handles
    // at 2 and the top at 1.5.
    SetPoints({start, start + (apex - start) * (2.0f / 3), end + (apex - end) * (2.0f / 3), end});
}

void BezierPath::UpdateLength() { _length = GetSegmentLength(0, GetPointCount() - 1); }

void BezierPath::WhenCreated() {
    if (_points.empty()) _points = {{0, 0, 0}, {0.25f, 1, 0}, {0.75f, 1, 0}, {1, 0, 0}};
    UpdateLength();
}

Vector3 BezierPath::Evaluate(int index, float t) const {
    return Bezier::Cubic(t, _points[index], _points[index + 1], _points[index + 2], _points[index + 3]);
}

float BezierPath::GetSegmentLength(int startIndex, int endIndex) const {
    float length = 0;
    for (int index = startIndex; index + BezierIncrement <= endIndex; index += BezierIncrement) {
        Vector3 previous = _points[index];
        for (int step = 1; step < Precision; ++step) {
            const Vector3 point = Evaluate(index, static_cast<float>(step) / Precision);
            length += glm::distance(std::exchange(previous, point), point);
        }
    }
    return length;
}

std::vector<BezierPath::Sample> BezierPath::Generate() {
    if (CurveDefinition == Curves::CurveDefinition::Legacy) return SampleSegments(1, SegmentCount);
    // `PointDistance` becomes an equal share of the whole path's length, not of each segment's,
    // and the field keeps that value afterwards.
    if (CurveDefinition == Curves::CurveDefinition::Segment)
        PointDistance = GetSegmentLength(0, GetPointCount() - 1) / SegmentCount;
    return GenerateByDistance();
}

std::vector<BezierPath::Sample> BezierPath::SampleSegments(int firstStep, int steps) const {
    std::vector<Sample> samples;
    for (int index = 0; index + BezierIncrement < GetPointCount(); index += BezierIncrement) {
        // With `firstStep` 1 and 50 steps a segment gives 49 samples, t from 0.02 to 0.98; a
        // `firstStep` of 0 also takes its start.
        for (int step = firstStep; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            samples.push_back({Evaluate(index, t), index, t});
        }
    }
    return samples;
}

// Walks the dense polyline and drops a sample whenever `PointDistance` has been covered. `carried`
// is the way since the last sample, taken across pieces: with a distance of 1 and pieces of 0.6,
// the second piece gets its sample after 0.4 and carries 0.2 on.
std::vector<BezierPath::Sample> BezierPath::GenerateByDistance() const {
    constexpr float TOLERANCE = 0.00001f;
    if (!(PointDistance > 0)) return {};

    const std::vector<Sample> dense = SampleSegments(0, Precision);
    std::vector<Sample> samples;
    float carried = 0;
    for (const Sample& from : dense) {
        const bool isLast = &from == &dense.back();
        const Vector3 to = isLast ? _points.back() : (&from + 1)->Point;
        Vector3 cursor = from.Point;
        for (float step = PointDistance - carried; step <= glm::distance(cursor, to); step = PointDistance) {
            const float left = glm::distance(cursor, to);
            // The path's end is added once, by the caller.
            if (isLast && left - step <= TOLERANCE) break;
            cursor = Math::MoveTowards(cursor, to, step);
            // Converts the place on the piece back to a curve parameter, which `Add` needs for
            // splitting.
            const float share = std::min(1.0f, glm::distance(from.Point, cursor) / glm::distance(from.Point, to));
            samples.push_back({cursor, from.Index, from.T + share / Precision});
            carried = 0;
        }
        carried += glm::distance(cursor, to);
    }
    return samples;
}

Vector3 BezierPath::GetLocalPoint(float ratio) const {
    if (ratio >= 1) return _pathPoints.back();
    if (ratio <= 0) return _pathPoints.front();

    const float target = ratio * _length;
    float covered = 0;
    for (size_t index = 1; index < _pathPoints.size(); ++index) {
        const float piece = glm::distance(_pathPoints[index - 1], _pathPoints[index]);
        // Pieces of 2 and 2 with a `_length` of 4 and a ratio of 0.75 give a target of 3, halfway
        // along the second piece. Requiring a positive piece keeps coincident points from dividing
        // by zero.
        if (piece > 0 && covered + piece >= target)
            return Math::Lerp(_pathPoints[index - 1], _pathPoints[index], (target - covered) / piece);
        covered += piece;
    }
    return _pathPoints.back();
}

}
