/*
 * Asks Android for app folders, files and permissions over the Java bridge. Each such question
 * runs inside `AskAndroid`, which turns a skipped or failed call into an empty answer, so callers
 * test the result and catch nothing.
 */
#include "framework/data/saving/files/AndroidFileStorage.h"

#include "engine/core/Log.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/Paths.h"

namespace Kelto::Saving::AndroidFileStorage {

using namespace Engine;

namespace {

constexpr const char* StorageClass = "com.kelto.saving.AndroidFileStorage";

template <class Question>
auto AskAndroid(Question question) {
    // Value-initialized, because this is what the caller gets if the question is skipped or fails.
    decltype(question()) answer{};
    if (DeviceFacts::IsAndroid()) Guarded("AndroidFileStorage", [&] { answer = question(); });
    return answer;
}

}

std::string GetDataDirectoryPath() {
    return AskAndroid([] {
        return Bridge::GetCurrentActivity()->Call<BridgeHandle>("getApplicationInfo")->Get<std::string>("dataDir");
    });
}

std::string GetInternalFilesPath() {
    const std::string dataDirectory = GetDataDirectoryPath();
    // Joining an empty directory would give the relative path "files", which looks like a real
    // answer.
    return dataDirectory.empty() ? "" : Paths::Combine(dataDirectory, "files");
}

std::string GetExternalFilesPath() {
    return AskAndroid([] { return Bridge::GetClass(StorageClass)->Call<std::string>("getExternalFilesDir"); });
}

std::string GetPreferredFilesPath() {
    return AskAndroid([] { return Bridge::GetClass(StorageClass)->Call<std::string>("getFilesDir"); });
}

bool FileExists(const std::string& path) {
    return AskAndroid([&] { return Bridge::New("java.io.File", path)->Call<bool>("exists"); });
}

bool IsPermissionGranted(const std::string& name) {
    return AskAndroid([&] {
        // Compared inside the question, so that a failed call gives false. An int 0 from a failed
        // call would read as granted.
        constexpr int Granted = 0;
        return Bridge::GetClass("androidx.core.content.ContextCompat")
                   ->Call<int>("checkSelfPermission", Bridge::GetCurrentActivity(), name) == Granted;
    });
}

bool IsExternalStorageWritable() { return IsPermissionGranted("android.permission.WRITE_EXTERNAL_STORAGE"); }

}
