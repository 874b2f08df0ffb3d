/*
 * Turns the device's record of analytics calls into values that tests can compare.
 * ReadAnalyticsCalls waits for the background writing to finish and parses the file line by line;
 * ReadLoggedEvents narrows the result to event names. Both read the file from the start on every
 * call.
 */
#pragma once

#include "engine/core/BackgroundWork.h"
#include "engine/core/Strings.h"
#include "engine/storage/FileSystem.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

#include <filesystem>

namespace Testing {

/// One call that reached the analytics client, as the device recorded it.
struct AnalyticsCall {
    std::string Operation;
    Kelto::ArrayList Arguments;

    // An index past the end gives an empty text here and a null table below, so callers must check
    // before they use a table whose presence is in doubt.
    std::string GetText(std::size_t index) const { return index < Arguments.size() ? Arguments[index].ToString() : ""; }
    const Kelto::Hashtable* GetTable(std::size_t index) const {
        return index < Arguments.size() ? Arguments[index].AsTable() : nullptr;
    }
};

inline std::vector<AnalyticsCall> ReadAnalyticsCalls(const std::filesystem::path& testFolder) {
    // The device writes its records in the background.
    Engine::BackgroundWork::Finish();
    const std::string path = testFolder / "data/analytics/operations.jsonl";
    std::vector<AnalyticsCall> calls;
    // Without a file no call has been recorded, which is a valid result and not an error.
    if (!Engine::FileSystem::FileExists(path)) return calls;
    for (const std::string& line : Engine::Strings::Split(Engine::FileSystem::ReadText(path), '\n')) {
        const Kelto::JsonValue json = Kelto::Json::KeltoJson::JSONDecode(line);
        const Kelto::Hashtable* table = json.AsTable();
        // Skips lines that hold no table, such as the empty piece after a final line break.
        if (!table) continue;
        const Kelto::ArrayList* arguments = Kelto::FindList(*table, "arguments");
        // A record without arguments still counts as a call and gets an empty list.
        calls.push_back({Kelto::GetValue(*table, "operation", ""), arguments ? *arguments : Kelto::ArrayList()});
    }
    return calls;
}

/// The names of the events that reached the client, in order.
inline std::vector<std::string> ReadLoggedEvents(const std::filesystem::path& testFolder) {
    std::vector<std::string> names;
    for (const AnalyticsCall& call : ReadAnalyticsCalls(testFolder))
        if (call.Operation == "logEvent") names.push_back(call.GetText(0));
    return names;
}

}
