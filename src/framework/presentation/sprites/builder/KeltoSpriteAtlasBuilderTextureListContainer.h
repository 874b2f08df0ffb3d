#pragma once

#include "framework/presentation/sprites/builder/KeltoSpriteAtlasBuilderTextureInfo.h"

#include <functional>
#include <vector>

namespace Kelto::Sprites::AtlasBuilder {

/// The source pictures of an atlas, in sprite order.
class KeltoSpriteAtlasBuilderTextureListContainer {
public:
    using TextureInfo = KeltoSpriteAtlasBuilderTextureInfo;
    using Predicate = std::function<bool(const TextureInfo&)>;

    static void Describe(Engine::Fields<KeltoSpriteAtlasBuilderTextureListContainer>& fields);

    std::vector<TextureInfo> TextureInfos;

    TextureInfo& operator[](int index) { return TextureInfos.at(index); }
    int GetCount() const { return static_cast<int>(TextureInfos.size()); }
    bool Contains(const std::string& path) const;
    /// The position of the first match, or -1.
    int FindIndex(const Predicate& predicate) const;

    void Add(const std::string& path) { TextureInfos.emplace_back(path); }
    void AddTextureInfo(const TextureInfo& texture) { TextureInfos.push_back(texture); }
    void Clear() { TextureInfos.clear(); }
    void RemoveRange(int index, int count);
    void RemoveAt(int index) { RemoveRange(index, 1); }
    /// Removes the first match only.
    void Remove(const Predicate& predicate);

    /// Natural order: "frame2" comes before "frame10".
    void SortByName();
    void SetOverlapForAll(bool overlap);
};

}
