#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Curves {

enum class eSpace { WORLD, SELF };

/// How path points are spaced: evenly in each segment's parameter, as equal shares of the length, or by a distance.
enum class CurveDefinition { Legacy, Segment, Distance };
ENUM_NAMES(CurveDefinition, Legacy, Segment, Distance)

enum class CurveType { Smooth, Broken };
ENUM_NAMES(CurveType, Smooth, Broken)

/// A path of joined cubic segments, given by 4, 7, 10... control points in the object's own space.
class BezierPath : public Component {
public:
    using Segment = std::array<Vector3, 4>;

    static constexpr int MinPointCount = 4;
    static constexpr int BezierIncrement = 3;
    static constexpr int SegmentCountDefault = 50;
    static constexpr float DefaultDistance = 1;
    static constexpr float ExtendOffsetDefault = 1;
    static constexpr float RatioIncrement = 0.01f;

    static void Describe(Fields<BezierPath>& fields);

    /// The two halves that together have the segment's shape.
    static std::pair<Segment, Segment> SplitBezier(const Segment& segment, float t);

    Callback<> OnBezierUpdated;
    Curves::CurveType CurveType = Curves::CurveType::Smooth;
    Curves::CurveDefinition CurveDefinition = Curves::CurveDefinition::Legacy;
    int SegmentCount = SegmentCountDefault;
    float PointDistance = DefaultDistance;
    float ExtendOffset = ExtendOffsetDefault;
    /// Steps a segment, for measuring.
    int Precision = 100;

    const std::vector<Vector3>& GetPoints() const { return _points; }
    void SetPoints(std::vector<Vector3> points);
    const std::vector<Vector3>& GetPathPoints() const { return _pathPoints; }
    std::vector<Vector3> GetPathWorldPoints() const;
    /// A little short of the true length: the last measuring step of each segment is left out.
    float GetLength() const { return _length; }
    bool IsPreCalculated() const { return !_pathPoints.empty(); }

    /// The first query does this by itself; after an edit it is the editor's to call.
    void PreCalculatePoints();
    Vector3 GetPointOnPath(float ratio, eSpace space = eSpace::WORLD);
    /// The ratio whose point is nearest.
    float GetNearestPoint(Vector3 point, float ratioIncrement = RatioIncrement, eSpace space = eSpace::WORLD);
    /// The way along the path up to a ratio, in world units.
    float GetPointDistance(float ratio, float ratioIncrement = RatioIncrement);

    /// Appends a segment.
    void Extend();
    /// Adds a node to the last segment, at that ratio of the path.
    void Extend(float distance);
    /// Splits the segment where it comes nearest to the point.
    void Add(Vector3 point);
    /// Removes the last segment, unless it is the only one.
    void Reduce();
    /// Becomes one arc over two nodes, or over the first and last of three, pulled towards the second.
    void GenerateFourPointBezier(const std::vector<Vector3>& nodes, float apexHeight, eSpace space);

    void UpdateLength();
    void OnBezierFinishedUpdatedInEditor() const { OnBezierUpdated(); }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override { OnBezierUpdated = nullptr; }

private:
    /// A generated point, with the first control point of its segment and its parameter there.
    struct Sample {
        Vector3 Point;
        int Index;
        float T;
    };

    int GetPointCount() const { return static_cast<int>(_points.size()); }
    Vector3 Evaluate(int index, float t) const;
    float GetSegmentLength(int startIndex, int endIndex) const;
    std::vector<Sample> Generate();
    std::vector<Sample> SampleSegments(int firstStep, int steps) const;
    std::vector<Sample> GenerateByDistance() const;
    Vector3 GetLocalPoint(float ratio) const;

    std::vector<Vector3> _points;
    std::vector<Vector3> _pathPoints;
    float _length = 0;
};

}
