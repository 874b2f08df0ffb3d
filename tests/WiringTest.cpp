#include "engine/core/XmlNode.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

// Whether what the code and the content name reaches something: a screen, a key, a sound. Each feature is tested on
// its own elsewhere; these catch the call between two parts that was never made, and the name that does not match.
namespace Testing {
namespace {

namespace fs = std::filesystem;

/// The build's content folder links to the source tree's.
fs::path SourceRoot() { return fs::canonical(Engine::Application::GetProgramFolder() / "content").parent_path(); }

/// Every file under the folder whose extension is one of these, by path.
std::map<std::string, std::string> ReadFiles(const fs::path& folder, const std::set<std::string>& extensions) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && extensions.contains(entry.path().extension().string()))
            files[entry.path().string()] = Engine::FileSystem::ReadText(entry.path().string());
    return files;
}

std::string Joined(const std::map<std::string, std::string>& files) {
    std::string all;
    for (const auto& [path, text] : files)
        all += text + "\n";
    return all;
}

/// The screen flow as its files describe it.
struct Flow {
    std::set<std::string> Views;
    std::set<std::string> Actions;
    /// Actions that the flow itself triggers: a view's default action and its parameters.
    std::set<std::string> Named;

    Flow() {
        for (const auto& [path, text] : ReadFiles(SourceRoot() / "content/resources/XML/Flow", {".xml"})) {
            const Engine::XmlNode root = Engine::XmlNode::Parse(text, path);
            for (const Engine::XmlNode* view : root.FindChildren("view")) {
                Views.insert(view->GetAttribute("key").value_or(""));
                if (const auto action = view->GetAttribute("defaultAction")) Named.insert(*action);
                for (const Engine::XmlNode* parameter : view->FindChildren("parameter"))
                    Named.insert(parameter->Text);
                for (const Engine::XmlNode* action : view->FindChildren("action"))
                    Actions.insert(action->GetAttribute("key").value_or(""));
            }
            for (const Engine::XmlNode* action : root.FindChildren("action"))
                Actions.insert(action->GetAttribute("key").value_or(""));
        }
    }
};

const std::string& Code() {
    static const std::string code = Joined(ReadFiles(SourceRoot() / "src", {".cpp", ".h"}));
    return code;
}

/// Everything that the game loads, but the flow's own files.
const std::string& Content() {
    static const std::string content = [] {
        auto files = ReadFiles(SourceRoot() / "content", {".xml", ".json"});
        std::erase_if(files, [](const auto& file) { return file.first.find("/XML/Flow/") != std::string::npos; });
        return Joined(files);
    }();
    return content;
}

/// "ADD_INGREDIENTS" gives "AddIngredients".
std::string ToCamel(const std::string& upperSnake) {
    std::string camel;
    bool isStart = true;
    for (const char c : upperSnake) {
        if (c == '_') {
            isStart = true;
            continue;
        }
        camel += isStart ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        isStart = false;
    }
    return camel;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Wiring, EveryFlowActionIsTriggeredByTheCodeOrTheContentOrIsAnEntryPoint) {
    // Screens that the maker routes to by data alone, and that nothing in this game opens.
    const std::map<std::string, std::string> entryPoints = {
        {"GO_TO_ADVERTISEMENT_AGE_GATE", "the advertisements' age screen, for a launch routed through it"},
        {"GO_TO_ADVERTISEMENT_INTRO", "the advertisement before the menu, for a launch routed through it"},
        {"GO_TO_ADVERTISEMENT_WARNING", "the advertisements' warning, for a launch routed through it"},
        {"GO_TO_LEGACY_AGE_GATE", "the old number-pad gate, for a flow that still asks for it"},
        {"GO_TO_RATE_THIS_APP", "the rating screen of its own; the store's prompt is what the game asks for"},
        {"GO_TO_SPECIAL_ORDERS", "the older special orders, which the daily orders replaced"},
    };
    const Flow flow;
    for (const std::string& action : flow.Actions) {
        bool isTriggered = false;
        if (action.starts_with("GO_TO_") && action.ends_with("_RECIPE_STEP")) {
            // The recipe engine goes to a step by its class's name.
            const std::string kind = action.substr(6, action.size() - 6 - 12);
            isTriggered = Contains(Code(), "class " + ToCamel(kind) + "RecipeStep ");
        } else {
            isTriggered = Contains(Code(), '"' + action + '"') || Contains(Content(), "=\"" + action + '"') ||
                          Contains(Content(), '>' + action + '<') || flow.Named.contains(action);
        }
        if (entryPoints.contains(action))
            EXPECT_FALSE(isTriggered) << action << " is triggered now: it is no longer only an entry point";
        else
            EXPECT_TRUE(isTriggered) << "nothing triggers " << action;
    }
    for (const auto& [action, why] : entryPoints)
        EXPECT_TRUE(flow.Actions.contains(action)) << action << " (" << why << ") is not in the flow";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

/// The text values that the code's identifiers stand for: a constant's, or the entries of a list.
std::map<std::string, std::vector<std::string>> FindConstants(const std::string& code) {
    std::map<std::string, std::vector<std::string>> found;
    static const std::regex single(R"((\w+)\s*=\s*"([^"]*)\")");
    static const std::regex list(R"((\w+)\s*=\s*\{\s*("[^}]*)\})");
    static const std::regex literal(R"("([^"]*)\")");
    // A list may run over a few lines.
    const std::vector<std::string> lines = Lines(code);
    for (size_t at = 0; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (line.find('=') == std::string::npos ||
            (line.find('"') == std::string::npos && line.find('{') == std::string::npos))
            continue;
        std::string statement = line;
        for (size_t next = at + 1; next < lines.size() && next < at + 4 && statement.find(';') == std::string::npos;
             ++next)
            statement += lines[next];
        std::smatch match;
        if (std::regex_search(statement, match, list)) {
            const std::string entries = match[2];
            auto& values = found[match[1]];
            for (auto it = std::sregex_iterator(entries.begin(), entries.end(), literal); it != std::sregex_iterator();
                 ++it)
                values.push_back((*it)[1]);
        } else if (std::regex_search(statement, match, single)) {
            found.try_emplace(match[1], std::vector<std::string>{match[2]});
        }
    }
    return found;
}

const std::map<std::string, std::vector<std::string>>& Constants() {
    static const auto constants = FindConstants(Code());
    return constants;
}

TEST(Wiring, EveryViewKeyComparedWithTheLastViewNamesAView) {
    // Names that the maker's libraries know from other games, where they are screens of their own.
    const std::set<std::string> elsewhere = {"CROSS_PROMO_DRAWER"};
    const Flow flow;
    const std::string operand = R"(("[^"]*"|[A-Za-z_]\w*)\b(?!\s*\())";
    static const std::regex alias(R"((\w+)\s*=\s*[^;=]*LastActiveViewKey\(\))");
    int comparisons = 0;
    for (const auto& [path, text] : ReadFiles(SourceRoot() / "src", {".cpp", ".h"})) {
        if (!Contains(text, "LastActiveViewKey()")) continue;
        // The call itself, and the variables that take its value in the lines that follow.
        std::map<std::string, int> aliases;
        int number = 0;
        for (const std::string& line : Lines(text)) {
            ++number;
            std::smatch assigned;
            if (std::regex_search(line, assigned, alias)) aliases[assigned[1]] = number;
            std::vector<std::string> subjects;
            if (Contains(line, "LastActiveViewKey()")) subjects.push_back(R"(\w*LastActiveViewKey\(\))");
            for (const auto& [name, at] : aliases)
                if (number - at <= 8 && std::regex_search(line, std::regex("\\b" + name + "\\b")))
                    subjects.push_back("\\b" + name + "\\b");
            for (const std::string& subject : subjects) {
                const std::pair<std::regex, bool> forms[] = {
                    {std::regex(subject + R"(\s*[!=]=\s*)" + operand), false},
                    {std::regex(operand + R"(\s*[!=]=\s*)" + subject), false},
                    {std::regex(subject + R"(\.find\(\s*)" + operand), true},
                    {std::regex(R"(Contains\(\s*)" + subject + R"(\s*,\s*)" + operand), true},
                    {std::regex(R"(find\(\s*)" + operand + R"(\s*,\s*)" + subject + R"(\s*\))"), false},
                };
                for (const auto& [form, isPart] : forms)
                    for (auto it = std::sregex_iterator(line.begin(), line.end(), form); it != std::sregex_iterator();
                         ++it) {
                        const std::string what = (*it)[1];
                        const auto constant = Constants().find(what);
                        const std::vector<std::string> keys =
                            what.starts_with('"')           ? std::vector{what.substr(1, what.size() - 2)}
                            : constant != Constants().end() ? constant->second
                                                            : std::vector<std::string>{};
                        EXPECT_FALSE(keys.empty())
                            << path << ":" << number << ": what " << what << " stands for is not a text of the code";
                        for (const std::string& key : keys) {
                            ++comparisons;
                            if (elsewhere.contains(key)) continue;
                            const bool isView =
                                isPart ? std::ranges::any_of(flow.Views,
                                                             [&](const auto& view) { return Contains(view, key); })
                                       : flow.Views.contains(key);
                            EXPECT_TRUE(isView) << path << ":" << number << " compares the last view with " << key
                                                << ", which names no view of the flow";
                        }
                    }
            }
        }
    }
    EXPECT_GT(comparisons, 10) << "the comparisons were not found";
}

/// A source file with the constants that it and its header define, which win over those of the same name elsewhere.
struct Source {
    std::string Path;
    std::vector<std::string> Lines;
    std::map<std::string, std::vector<std::string>> Constants;

    /// The texts that a call's argument stands for: none when it is worked out at run time.
    std::vector<std::string> Resolve(const std::string& operand) const {
        if (operand.starts_with('"')) return {operand.substr(1, operand.size() - 2)};
        const std::string name = operand.substr(operand.rfind(':') == std::string::npos ? 0 : operand.rfind(':') + 1);
        // A constant's name starts with a capital; the others are variables.
        if (!std::isupper(static_cast<unsigned char>(name[0]))) return {};
        if (const auto local = Constants.find(name); local != Constants.end()) return local->second;
        if (const auto global = Testing::Constants().find(name); global != Testing::Constants().end())
            return global->second;
        return {};
    }
};

const std::vector<Source>& Sources() {
    static const auto sources = [] {
        const auto files = ReadFiles(SourceRoot() / "src", {".cpp", ".h"});
        std::vector<Source> found;
        for (const auto& [path, text] : files) {
            std::string own = text;
            if (path.ends_with(".cpp"))
                if (const auto header = files.find(path.substr(0, path.size() - 4) + ".h"); header != files.end())
                    own += "\n" + header->second;
            found.push_back({path, Lines(text), FindConstants(own)});
        }
        return found;
    }();
    return sources;
}

/// A call's first argument when it is a text or a name, by where it stands.
struct Named {
    std::string Operand;
    const Source* In;
    int Line;
};

/// The first arguments, when they are texts or names, of the calls to these functions.
std::vector<Named> FirstArguments(const std::set<std::string>& functions, const std::string& after = R"(\s*[,)])") {
    std::string names;
    for (const std::string& function : functions)
        names += (names.empty() ? "" : "|") + function;
    const std::regex call(R"(\b(?:)" + names + R"()\(\s*("[^"]*"|[A-Za-z_][\w:]*))" + after);
    std::vector<Named> found;
    for (const Source& source : Sources())
        for (size_t at = 0; at < source.Lines.size(); ++at) {
            const std::string& line = source.Lines[at];
            if (std::ranges::none_of(functions, [&](const auto& function) { return Contains(line, function + '('); }))
                continue;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), call); it != std::sregex_iterator(); ++it)
                found.push_back({(*it)[1], &source, static_cast<int>(at) + 1});
        }
    return found;
}

/// The functions, with those that hand a key that they are given on to one of them.
std::set<std::string> WithHelpers(std::set<std::string> functions) {
    static const std::regex definition(R"(\b(\w+)\(([^()]*)\)\s*(?:const\s*)?(?:override\s*)?\{)");
    for (std::set<std::string> added = functions; !added.empty();) {
        std::set<std::string> helpers;
        for (const Named& call : FirstArguments(added)) {
            if (call.Operand.starts_with('"')) continue;
            // The definition that takes the name as a text, above the call and within its function.
            for (int at = call.Line - 1; at >= 0 && at >= call.Line - 40; --at) {
                const std::string& line = call.In->Lines[at];
                if (at < call.Line - 1 && line == "}") break;
                if (!Contains(line, call.Operand) || !Contains(line, "(")) continue;
                std::smatch match;
                if (std::regex_search(line, match, definition) &&
                    std::regex_search(
                        std::string(match[2]),
                        std::regex(R"((?:std::string(?:_view)?\s*&?|char\s*\*)\s*)" + call.Operand + R"(\b)"))) {
                    // Only a helper that says that it keeps something: a loader may save what it migrates too.
                    if (!functions.contains(match[1]) &&
                        std::regex_search(std::string(match[1]), std::regex("Save|Set|Store|Write|Increment|Increase")))
                        helpers.insert(match[1]);
                    break;
                }
            }
        }
        functions.insert(helpers.begin(), helpers.end());
        added = helpers;
    }
    return functions;
}

TEST(Wiring, EveryPreferenceKeyThatIsReadIsWritten) {
    // Keys of older versions, read once so that what they kept carries over to the keys of today.
    const std::map<std::string, std::string> legacy = {
        {"ActiveDays", "the play time that an older version kept key by key, read once into today's record"},
        {"TotalPlayTime", "the same"},
        {"TotalPlayTimeCurrentInstall", "the same"},
        {"SessionsCurrentInstall", "the same"},
        {"TOTAL_NB_STORE_EXPOSED", "the store visits that an older version counted, moved into the telemetry record"},
    };
    const std::set<std::string> reads = {
        "Preferences::GetInt", "Preferences::GetFloat", "Preferences::GetString",         "Preferences::HasKey",
        "Preferences::Find",   "ContainsKey",           "EncryptedPreferences::GetValue", "ContainsEncryptedKey"};
    const std::set<std::string> loads = {"Load", "LoadLocal"};
    const std::set<std::string> writes =
        WithHelpers({"Preferences::SetInt", "Preferences::SetFloat", "Preferences::SetString",
                     "EncryptedPreferences::SetValue", "Save", "SaveThreadSafe"});
    std::set<std::string> written;
    static const std::regex row(R"(\{\s*"([^"]+)\"\s*,)"), list(R"(for \(.*:\s*\{([^}]*)\})"),
        assigned(R"(\w+\s*=\s*([A-Z][\w:]*);)"), name(R"([A-Za-z_][\w:]*)");
    for (const Named& write : FirstArguments(writes)) {
        for (const std::string& key : write.In->Resolve(write.Operand))
            written.insert(key);
        if (!write.In->Resolve(write.Operand).empty()) continue;
        // A key in a variable: the file's tables of keys, the lists that it runs through, the constants it copies.
        for (const std::string& line : write.In->Lines) {
            std::smatch match;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), row); it != std::sregex_iterator(); ++it)
                written.insert((*it)[1]);
            std::vector<std::string> names;
            if (std::regex_search(line, match, list)) {
                const std::string entries = match[1];
                for (auto it = std::sregex_iterator(entries.begin(), entries.end(), name); it != std::sregex_iterator();
                     ++it)
                    names.push_back((*it)[0]);
            }
            if (std::regex_search(line, match, assigned)) names.push_back(match[1]);
            for (const std::string& each : names)
                for (const std::string& key : write.In->Resolve(each))
                    written.insert(key);
        }
    }
    std::vector<Named> read = FirstArguments(reads);
    for (Named& load : FirstArguments(loads, R"(\s*,)"))
        read.push_back(load);
    int keys = 0;
    for (const Named& use : read)
        for (const std::string& key : use.In->Resolve(use.Operand)) {
            ++keys;
            if (legacy.contains(key))
                EXPECT_FALSE(written.contains(key)) << key << " is written now: it is no longer only a legacy key";
            else
                EXPECT_TRUE(written.contains(key))
                    << use.In->Path << ":" << use.Line << " reads the preference " << key << ", which nothing writes";
        }
    EXPECT_GT(keys, 20) << "the reads were not found";
}

TEST(Wiring, EveryVoiceOverClipSpriteAndMaterialNamedInTheCodeHasAnAsset) {
    std::set<std::string> assets;
    const fs::path resources = SourceRoot() / "content/resources";
    for (const auto& entry : fs::recursive_directory_iterator(resources))
        if (entry.is_regular_file()) {
            const fs::path relative = fs::relative(entry.path(), resources);
            assets.insert((relative.parent_path() / relative.stem()).generic_string());
        }
    const auto has = [&](const std::string& name, const std::vector<std::string>& folders) {
        return std::ranges::any_of(folders, [&](const std::string& folder) { return assets.contains(folder + name); });
    };
    // What each lookup tries: the name as it stands, or in the folders that the players look in.
    int names = 0;
    const std::vector<std::string> clipFolders = {"", "Audio/SFX/", "Audio/Music/", "Audio/VO/"};
    const std::pair<std::set<std::string>, std::vector<std::string>> lookups[] = {
        {{"PlaySFX", "PlayEffect", "PlayMusic", "PlayBackgroundTheme", "LoadMusicClip", "PlaySFXMuteMusic"},
         clipFolders},
        {{"PlayVOSFX", "GetClipFromLocalizedPath", "Cue", "sVOInfo"}, {"Audio/VO/"}},
        {{"Load<AudioClip>", "Load<Material>"}, {""}},
    };
    // A sprite atlas is made from the pictures of a folder, and its data is named after the folder.
    for (const Named& use : FirstArguments({"Load<KeltoSpriteAtlasData>"}))
        for (const std::string& name : use.In->Resolve(use.Operand)) {
            ++names;
            const fs::path folder = fs::path(name).parent_path();
            EXPECT_TRUE(fs::path(name).filename() == folder.filename().string() + "Data" &&
                        fs::is_directory(SourceRoot() / "content/art" / folder))
                << use.In->Path << ":" << use.Line << " names the sprite atlas " << name
                << ", which has no folder of pictures under content/art";
        }
    for (const auto& [functions, folders] : lookups)
        for (const Named& use : FirstArguments(functions, R"(\s*[,)])"))
            for (const std::string& name : use.In->Resolve(use.Operand)) {
                ++names;
                EXPECT_TRUE(has(name, folders)) << use.In->Path << ":" << use.Line << " names " << name
                                                << ", which has no asset under content/resources";
            }
    // The cues that the voice data declares by name.
    static const std::regex cue(R"(\b(?:Cue|sVOInfo)\s+\w+\s*[({]\s*"([^"]+)\")");
    for (const Source& source : Sources())
        for (size_t at = 0; at < source.Lines.size(); ++at) {
            const std::string& line = source.Lines[at];
            if (!Contains(line, "Cue ") && !Contains(line, "sVOInfo ")) continue;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), cue); it != std::sregex_iterator(); ++it) {
                ++names;
                EXPECT_TRUE(has((*it)[1], {"Audio/VO/"}))
                    << source.Path << ":" << at + 1 << " names the voice-over " << (*it)[1] << ", which has no clip";
            }
        }
    EXPECT_GT(names, 30) << "the names were not found";
}

}
}
