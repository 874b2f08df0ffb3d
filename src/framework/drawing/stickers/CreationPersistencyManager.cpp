/*
 * Keeps each creation in a numbered folder of its own, holding an XML text, a thumbnail and a
 * background. Paths are built from a shared root that is set at the first request. A save makes a
 * short-lived scene object that carries the id, writes one file and destroys itself, while reads
 * go straight to the disk. A slot counts as taken when its folder exists, and deleting a creation
 * moves the later ones down.
 */
#include "framework/drawing/stickers/CreationPersistencyManager.h"

#include "engine/core/Strings.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

namespace Kelto::Gameplay::Stickers {

namespace {

/// A writer's object lasts for one write, whether it succeeds or throws.
class GoesWhenDone {
public:
    explicit GoesWhenDone(Component& writer) : m_Writer(writer) {}
    // Not copyable, so that the object is destroyed once.
    GoesWhenDone(const GoesWhenDone&) = delete;
    GoesWhenDone& operator=(const GoesWhenDone&) = delete;
    ~GoesWhenDone() { m_Writer.GetObject().DestroyNow(); }

private:
    Component& m_Writer;
};

}

REGISTER_TYPE(CreationPersistencyManager, Component);

void CreationPersistencyManager::Initialization() {
    if (s_isInitialized) return;
    s_isInitialized = true;
    UpdateCreationDirectoryPath(CreationDirectoryPath);
}

// Does not mark the path as initialised. For another folder to last, Initialization must have run
// before, as its first run sets the default.
void CreationPersistencyManager::UpdateCreationDirectoryPath(const std::string& directoryPath) {
    s_creationRealDirectoryPath = Paths::Combine(DataFolders::GetPersistent(), directoryPath) + "/";
}

// The result ends in a slash, so file names can be added directly; DeleteCreationToDisk has to
// take it off again.
std::string CreationPersistencyManager::GetCreationDirectoryPath(int creationId) {
    Initialization();
    return s_creationRealDirectoryPath + std::to_string(creationId) + "/";
}

std::string CreationPersistencyManager::GetCreationXMLFilePath(int creationId) {
    return GetCreationDirectoryPath(creationId) + CreationXMLFilename + ".xml";
}

std::string CreationPersistencyManager::GetCreationThumbnailFilePath(int creationId) {
    return GetCreationDirectoryPath(creationId) + CreationThumbnailFilename + ".png";
}

std::string CreationPersistencyManager::GetCreationBackgroundFilePath(int creationId) {
    return GetCreationDirectoryPath(creationId) + CreationBackgroundFilename + ".png";
}

bool CreationPersistencyManager::IsCreationDirectoryExisting(int creationId) {
    return FileSystem::DirectoryExists(GetCreationDirectoryPath(creationId));
}

void CreationPersistencyManager::CreateDirectoryForCreation(int creationId) {
    FileSystem::CreateDirectory(GetCreationDirectoryPath(creationId));
}

// When all slots are taken the answer is MaximumCreations, one past the last regular slot, which
// DeleteCreationToDisk also handles.
int CreationPersistencyManager::GetFirstEmptyCreationSlot() {
    for (int slot = 0; slot < MaximumCreations; ++slot)
        if (!IsCreationDirectoryExisting(slot)) return slot;
    return MaximumCreations;
}

// With no creation in the regular slots this too returns MaximumCreations, so that value means
// none here, where GetFirstEmptyCreationSlot uses it for full.
int CreationPersistencyManager::GetLastCreationSlot() {
    for (int slot = MaximumCreations - 1; slot >= 0; --slot)
        if (IsCreationDirectoryExisting(slot)) return slot;
    return MaximumCreations;
}

void CreationPersistencyManager::SaveCreationXMLToDisk(int creationId, const std::string& creationXML) {
    CreateInstance(creationId)->SaveCreationXMLToDiskInstance(creationXML);
}

void CreationPersistencyManager::SaveCreationThumbnailToDisk(int creationId, std::shared_ptr<Texture2D> texture2D) {
    CreateInstance(creationId)->SaveCreationThumbnailToDiskInstance(texture2D);
}

void CreationPersistencyManager::SaveCreationBackgroundToDisk(int creationId, std::shared_ptr<Texture2D> texture2D) {
    CreateInstance(creationId)->SaveCreationBackgroundToDiskInstance(texture2D);
}

// Later creations change their ids: with 0 to 3 on disk, deleting 1 turns 2 into 1 and 3 into 2.
// Ids held elsewhere for later slots have to be lowered by one.
void CreationPersistencyManager::DeleteCreationToDisk(int creationId) {
    if (!IsCreationDirectoryExisting(creationId)) return;
    FileSystem::DeleteDirectory(GetCreationDirectoryPath(creationId));
    // One past the last slot too: a creation waiting there to take the place of the oldest moves in.
    for (int slot = creationId + 1; slot <= MaximumCreations; ++slot) {
        // A gap is not closed but moves down as well: with 0, 1 and 3 on disk, deleting 1 leaves 0
        // and 2.
        if (!IsCreationDirectoryExisting(slot)) continue;
        // Going upwards, the slot below has normally just been emptied; a folder still there is
        // removed to make room.
        if (IsCreationDirectoryExisting(slot - 1)) FileSystem::DeleteDirectory(GetCreationDirectoryPath(slot - 1));
        const std::string from = GetCreationDirectoryPath(slot), to = GetCreationDirectoryPath(slot - 1);
        FileSystem::Move(from.substr(0, from.size() - 1), to.substr(0, to.size() - 1));
    }
}

// A missing file gives an empty text, which looks the same as a file with nothing in it.
std::string CreationPersistencyManager::GetCreationXML(int creationId) {
    const std::string path = GetCreationXMLFilePath(creationId);
    return FileSystem::FileExists(path) ? FileSystem::ReadText(path) : std::string();
}

std::shared_ptr<Texture2D> CreationPersistencyManager::GetCreationThumbnailTexture2D(int creationId) {
    return ReadPicture(GetCreationThumbnailFilePath(creationId));
}

std::shared_ptr<Texture2D> CreationPersistencyManager::GetCreationBackgroundTexture2D(int creationId) {
    return ReadPicture(GetCreationBackgroundFilePath(creationId));
}

// Each call makes a new object. The caller must run one of the save methods on it, since these are
// what destroy it.
Ref<CreationPersistencyManager> CreationPersistencyManager::CreateInstance(int creationId) {
    const Ref<SceneObject> object = SceneObject::Create(Strings::Format("CreationPersistencyManager_{0}", creationId));
    const Ref<CreationPersistencyManager> writer = object->AddComponent<CreationPersistencyManager>();
    writer->m_CreationId = creationId;
    return writer;
}

// Returns null both for a missing file and for one that cannot be decoded, so callers need a
// single check.
std::shared_ptr<Texture2D> CreationPersistencyManager::ReadPicture(const std::string& path) {
    if (!FileSystem::FileExists(path)) return nullptr;
    auto picture = std::make_shared<Texture2D>(0, 0, eTextureFormat::RGB24);
    if (!picture->Decode(FileSystem::ReadBytes(path))) return nullptr;
    return picture;
}

void CreationPersistencyManager::WritePicture(int creationId, const std::string& path,
                                              const std::shared_ptr<Texture2D>& texture) {
    // Saving no picture means removing the old one, and no folder is made for that.
    if (!texture) return FileSystem::DeleteFile(path);
    CreateDirectoryForCreation(creationId);
    FileSystem::Write(path, texture->EncodeToPng());
}

void CreationPersistencyManager::SaveCreationXMLToDiskInstance(const std::string& creationXML) {
    // Declared first so that it is destroyed last: this object goes when the method ends, and its
    // members must not be used afterwards.
    const GoesWhenDone done(*this);
    // A new creation has no folder yet, so it is made before the file is written.
    CreateDirectoryForCreation(m_CreationId);
    FileSystem::Write(GetCreationXMLFilePath(m_CreationId), creationXML);
}

void CreationPersistencyManager::SaveCreationThumbnailToDiskInstance(const std::shared_ptr<Texture2D>& texture2D) {
    const GoesWhenDone done(*this);
    WritePicture(m_CreationId, GetCreationThumbnailFilePath(m_CreationId), texture2D);
}

void CreationPersistencyManager::SaveCreationBackgroundToDiskInstance(const std::shared_ptr<Texture2D>& texture2D) {
    const GoesWhenDone done(*this);
    WritePicture(m_CreationId, GetCreationBackgroundFilePath(m_CreationId), texture2D);
}

}
