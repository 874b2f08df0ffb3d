/*
 * Holds one creation in static fields and moves it between memory and the numbered slots of
 * CreationPersistencyManager. Saving picks a slot first, writes the background, thumbnail and XML
 * into it, and treats an IoError at any step as a failed save whose folder has to go.
 */
#include "framework/drawing/stickers/StickerGameCreationData.h"

#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "framework/drawing/stickers/CreationPersistencyManager.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Gameplay::Stickers {

namespace {

using Store = CreationPersistencyManager;
constexpr const char* CREATIONS_TAG = "StickerGameCreationData";

// A slot counts as in use as soon as its folder exists, so a partial one would pass for a saved
// creation. A second disk error is only logged, and the caller still gets its false.
void ForgetHalfWritten(int slot) {
    try {
        FileSystem::DeleteDirectory(Store::GetCreationDirectoryPath(slot));
    } catch (const IoError& error) {
        Vevazez::LogWarningFormat(CREATIONS_TAG, "A half-written creation stays in slot {0}: {1}", slot, error.what());
    }
}

}

void StickerGameCreationData::Clear() {
    s_backgroundTexture = nullptr;
    s_creationAsTexture = nullptr;
    s_creationThumbnailAsTexture = nullptr;
}

void StickerGameCreationData::LoadData(int creationId) {
    s_backgroundTexture = Store::GetCreationBackgroundTexture2D(creationId);
    s_creationAsTexture = Store::GetCreationThumbnailTexture2D(creationId);
    s_creationAsXML = Store::GetCreationXML(creationId);
}

bool StickerGameCreationData::LoadDataFromLastCreationSlot() {
    const int slot = Store::GetLastCreationSlot();
    if (slot == Store::MaximumCreations) return false;
    LoadData(slot);
    return true;
}

void StickerGameCreationData::SaveData(int creationId) {
    Store::SaveCreationBackgroundToDisk(creationId, s_backgroundTexture);
    Store::SaveCreationThumbnailToDisk(creationId, s_creationThumbnailAsTexture);
    Store::SaveCreationXMLToDisk(creationId, s_creationAsXML);
}

bool StickerGameCreationData::SaveDataInFirstEmptyCreationSlot(bool removeOlderIfFull) {
    const int slot = Store::GetFirstEmptyCreationSlot();
    const bool isFull = slot == Store::MaximumCreations;
    if (isFull && !removeOlderIfFull) return false;
    // When full, the new creation waits one past the last slot, and moves in as the oldest goes.
    try {
        SaveData(slot);
        // With twelve slots in use the new creation sits in slot 12; deleting slot 0 moves slots 1
        // to 12 down, so it ends in slot 11.
        if (isFull) Store::DeleteCreationToDisk(0);
    } catch (const IoError& error) {
        Vevazez::LogWarningFormat(CREATIONS_TAG, "The creation could not be saved: {0}", error.what());
        ForgetHalfWritten(slot);
        return false;
    }
    return true;
}

}
