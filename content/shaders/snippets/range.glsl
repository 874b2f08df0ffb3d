property float _PositionMin = -1e9;
property float _PositionMax = 1e9;

float InRange(float position) { return Between(position, _PositionMin, _PositionMax); }
