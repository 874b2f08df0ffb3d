#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::Gameplay::Stickers {

/// Keeps up to twelve sticker creations in numbered folders of the persistent data, oldest first. A slot is in use
/// exactly when its folder exists. Each write is done by a short-lived object of its own.
class CreationPersistencyManager : public Component {
public:
    static constexpr float CreationThumbnailFactor = 0.25f;
    static constexpr float CreationBackgroundWidthRatio = 1.3333f;
    static constexpr int CreationBackgroundHeight = 768;
    static constexpr int MaximumCreations = 12;
    static constexpr const char* CreationThumbnailFilename = "CreationThumbnail";
    static constexpr const char* CreationBackgroundFilename = "CreationBackground";
    static constexpr const char* CreationXMLFilename = "CreationXML";
    static constexpr const char* CreationDirectoryPath = "StickerGame/Creations";

    static void Initialization();
    /// Relative to the persistent data.
    static void UpdateCreationDirectoryPath(const std::string& directoryPath);

    static std::string GetCreationDirectoryPath(int creationId);
    static std::string GetCreationXMLFilePath(int creationId);
    static std::string GetCreationThumbnailFilePath(int creationId);
    static std::string GetCreationBackgroundFilePath(int creationId);

    static bool IsCreationDirectoryExisting(int creationId);
    static void CreateDirectoryForCreation(int creationId);
    /// `MaximumCreations` when every slot is in use.
    static int GetFirstEmptyCreationSlot();
    /// `MaximumCreations` when none is.
    static int GetLastCreationSlot();

    // These throw IoError when the disk fails. Without a texture, the picture's file is deleted.

    static void SaveCreationXMLToDisk(int creationId, const std::string& creationXML);
    static void SaveCreationThumbnailToDisk(int creationId, std::shared_ptr<Texture2D> texture2D);
    static void SaveCreationBackgroundToDisk(int creationId, std::shared_ptr<Texture2D> texture2D);
    /// The creations after it move down a slot each, in order.
    static void DeleteCreationToDisk(int creationId);

    /// Empty when there is none.
    static std::string GetCreationXML(int creationId);
    // None when there is none, or it is no picture.
    static std::shared_ptr<Texture2D> GetCreationThumbnailTexture2D(int creationId);
    static std::shared_ptr<Texture2D> GetCreationBackgroundTexture2D(int creationId);

    static Ref<CreationPersistencyManager> CreateInstance(int creationId);

private:
    static std::shared_ptr<Texture2D> ReadPicture(const std::string& path);
    static void WritePicture(int creationId, const std::string& path, const std::shared_ptr<Texture2D>& texture);

    void SaveCreationXMLToDiskInstance(const std::string& creationXML);
    void SaveCreationThumbnailToDiskInstance(const std::shared_ptr<Texture2D>& texture2D);
    void SaveCreationBackgroundToDiskInstance(const std::shared_ptr<Texture2D>& texture2D);

    static inline std::string s_creationRealDirectoryPath;
    static inline bool s_isInitialized = false;

    int m_CreationId = 0;
};

}
