/*
 * Holds the scale and size limits for one build of the art. Two resolutions are compared by scale
 * alone, so their other settings play no part in sorting or equality.
 */
#pragma once

#include <string>

namespace Engine {
template <class T>
class Fields;
}

namespace Kelto::Sprites {

/// One screen density that art is built for.
class AssetResolution {
public:
    static constexpr int DefaultTextureMaximumSize = 1024;
    static constexpr int DefaultDicingSize = 64;

    float GetScale() const { return _scale; }
    // Takes positive values only; others are ignored.
    void SetScale(float scale);
    int GetMaxAtlasSize() const { return _maxAtlasSize; }
    // Stored unchecked, unlike the scale and the dicing size.
    void SetMaxAtlasSize(int size) { _maxAtlasSize = size; }
    int GetDicingSize() const { return _dicingSize; }
    // Values of 1 or less are ignored.
    void SetDicingSize(int size);
    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled) { _isEnabled = enabled; }

    /// "@2x".
    std::string ToString() const;

    /// Resolutions sort by descending scale.
    bool operator<(const AssetResolution& other) const { return _scale > other._scale; }
    // Exact float comparison, consistent with the ordering: two resolutions are equal just when
    // neither sorts before the other, as long as no scale is NaN.
    bool operator==(const AssetResolution& other) const { return _scale == other._scale; }

protected:
    float _scale = 1;
    int _maxAtlasSize = DefaultTextureMaximumSize;
    int _dicingSize = DefaultDicingSize;
    bool _isEnabled = true;
};

}
