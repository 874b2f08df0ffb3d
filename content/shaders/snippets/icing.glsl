property color _OutlineColor = 0 0 0 1;
property color _BaseColor = 0.5 0.5 0.5 1;
property color _HighlightColor = 1 1 1 1;
