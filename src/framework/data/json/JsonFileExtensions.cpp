/*
 * Compares, copies and saves JSON documents; the comparison strips the hashes from copies, so its
 * arguments keep theirs.
 */
#include "framework/data/json/JsonFileExtensions.h"

#include "engine/storage/FileSystem.h"
#include "framework/data/IDiskSpaceService.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Json::JsonFileExtensions {

namespace {

void RemoveHashes(JsonValue& value) {
    if (Hashtable* table = value.AsTable()) {
        table->erase(JsonFile::HashKey);
        // Erasing comes before this loop so that no iterator is live when the table changes, and
        // the recursion reaches hashes at every depth.
        for (auto member = table->begin(); member != table->end(); ++member)
            RemoveHashes(member.value());
    } else if (ArrayList* list = value.AsList()) {
        std::ranges::for_each(*list, RemoveHashes);
    }
}

JsonValue WithoutHashes(JsonValue value) {
    RemoveHashes(value);
    return value;
}

}

bool IsEqualByValue(const JsonFile& self, const JsonFile& other) {
    return IsEqualByValue(self.GetValues(), other.GetValues());
}

bool IsEqualByValue(const JsonValue& self, const JsonValue& other) {
    return WithoutHashes(self) == WithoutHashes(other);
}

JsonFile Clone(const JsonFile& self) {
    JsonFile copy;
    copy.SetFileKey(self.GetFileKey());
    // A source without a table gives the copy an empty one; the file path and the parsed texts
    // stay empty.
    copy.SetValues(self.GetValues());
    return copy;
}

void WriteFile(const JsonFile& self, const std::string& path) {
    const auto disk = CoreServices::Get<IDiskSpaceService>();
    // Without the disk space service the room is unknown, and the write is skipped silently.
    if (!path.empty() && disk && disk->HasDiskSpace())
        FileSystem::Write(path, KeltoJson::JSONEncode(self.GetValues(), true));
}

}
