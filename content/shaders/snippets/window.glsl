property float _PositionBottom = -1e9;
property float _PositionTop = 1e9;

// Either order: scroll views put the left edge in the top, trays and meters put it in the bottom.
float InWindow(float position) {
    return Between(position, min(_PositionBottom, _PositionTop), max(_PositionBottom, _PositionTop));
}
