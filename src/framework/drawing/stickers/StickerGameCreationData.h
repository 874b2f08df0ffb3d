#pragma once

#include "framework/foundation/Kelto.h"

#include <memory>
#include <string>

namespace Engine {
class Texture2D;
}

namespace Kelto::Gameplay::Stickers {

/// The sticker creation at hand, shared by whoever shows, saves or loads one. It owns its pictures.
class StickerGameCreationData {
public:
    static const std::shared_ptr<Texture2D>& GetBackgroundTexture() { return s_backgroundTexture; }
    static void SetBackgroundTexture(std::shared_ptr<Texture2D> texture) { s_backgroundTexture = std::move(texture); }
    /// The whole scene, as the creation camera saw it.
    static const std::shared_ptr<Texture2D>& GetCreationAsTexture() { return s_creationAsTexture; }
    static void SetCreationAsTexture(std::shared_ptr<Texture2D> texture) { s_creationAsTexture = std::move(texture); }
    static const std::shared_ptr<Texture2D>& GetCreationThumbnailAsTexture() { return s_creationThumbnailAsTexture; }
    static void SetCreationThumbnailAsTexture(std::shared_ptr<Texture2D> texture) {
        s_creationThumbnailAsTexture = std::move(texture);
    }
    /// The stickers, as the stage writes them.
    static const std::string& GetCreationAsXML() { return s_creationAsXML; }
    static void SetCreationAsXML(std::string xml) { s_creationAsXML = std::move(xml); }

    /// Drops the pictures and keeps the stickers.
    static void Clear();
    /// A slot's small picture becomes the scene's picture.
    static void LoadData(int creationId);
    /// False, changing nothing, when no creation is saved.
    static bool LoadDataFromLastCreationSlot();
    /// The scene's full picture is not saved. Throws IoError when the disk fails.
    static void SaveData(int creationId);
    /// False when the store is full and may not make room, or the disk failed; the oldest creation makes room only
    /// once the new one is written.
    static bool SaveDataInFirstEmptyCreationSlot(bool removeOlderIfFull);

private:
    static inline std::shared_ptr<Texture2D> s_backgroundTexture;
    static inline std::shared_ptr<Texture2D> s_creationAsTexture;
    static inline std::shared_ptr<Texture2D> s_creationThumbnailAsTexture;
    static inline std::string s_creationAsXML;
};

}
