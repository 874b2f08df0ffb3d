/*
 * Runs one of three commands: packing a folder for a build, drawing a contact sheet, or rendering
 * a single drawing. Packing clears what the previous run listed, runs the packer, then writes the
 * dependency file and the new list from its results. Failures arrive in `main` as exceptions and
 * become a message and an exit code.
 */
#include "ContactSheet.h"
#include "Drawing.h"
#include "Packer.h"

#include <fstream>
#include <iostream>

namespace {

namespace fs = std::filesystem;

constexpr const char* Usage = R"(usage: atlas pack ART_ROOT FOLDER RESOURCE_ROOT LIST [FILE...]
         Packs ART_ROOT/FOLDER. LIST records the files written and LIST.d the files read.
         The FILEs are not used: naming them makes a build repeat the step when one is removed.
       atlas sheet FOLDER PICTURE.png
         Draws a contact sheet of the folder.
       atlas picture DRAWING.svg PICTURE.png
         Renders one drawing, its whole frame at its own width, as a picture of its own.
)";

// Clears the outputs of the previous run, so that a page no longer made does not linger among the
// resources. The list goes last: if a removal throws, it still names the files for the next try. A
// missing list or file is no error.
void RemoveListedFiles(const fs::path& list) {
    std::ifstream earlier(list);
    for (std::string file; std::getline(earlier, file);)
        fs::remove(file);
    fs::remove(list);
}

std::string EscapeForMake(const std::string& path) {
    std::string escaped;
    for (const char character : path)
        escaped += character == ' ' ? "\\ " : std::string(1, character);
    return escaped;
}

void Pack(const fs::path& artRoot, const fs::path& folder, const fs::path& resourceRoot, const fs::path& list) {
    RemoveListedFiles(list);
    Atlas::Packer packer(Atlas::Description(artRoot / folder, folder), resourceRoot);
    // Must come before the loop over the resolutions below, since `Run` fills in the report on the
    // pages that it prints.
    const std::vector<fs::path> outputs = packer.Run();

    fs::create_directories(list.parent_path());
    std::ofstream dependencies(list.string() + ".d");
    // Gives a make rule with the list as its target and the drawings as prerequisites, so that
    // editing a drawing repeats the step.
    dependencies << EscapeForMake(list) << ':';
    for (const Atlas::Source& source : packer.GetDescription().Sources.TextureInfos)
        dependencies << ' ' << EscapeForMake(source.GetTexturePath());
    dependencies << '\n';

    std::ofstream written(list);
    for (const fs::path& file : outputs)
        written << file.string() << '\n';
    for (Atlas::AtlasBuilderResolution& resolution : packer.GetDescription().Resolutions)
        for (const Atlas::AtlasBuilderResolutionAtlas& page : resolution.GetAtlases())
            std::cout << "-- " << folder.string() << ' ' << resolution.ToString() << ": " << page.ToString() << '\n';
}

}

// Returns 0 on success, 1 when a command throws and 2 when the arguments match no command.
int main(int count, char** values) {
    const std::vector<std::string> arguments(values + 1, values + count);
    try {
        // More than five arguments are accepted because the FILEs may follow; they are ignored
        // here.
        if (arguments.size() >= 5 && arguments[0] == "pack") {
            Pack(arguments[1], arguments[2], arguments[3], arguments[4]);
        } else if (arguments.size() == 3 && arguments[0] == "sheet") {
            Atlas::WriteContactSheet(Atlas::Description(arguments[1], ""), arguments[2]);
        } else if (arguments.size() == 3 && arguments[0] == "picture") {
            const Atlas::Drawing drawing(arguments[1]);
            fs::create_directories(fs::path(arguments[2]).parent_path());
            drawing.Render(drawing.GetArea(), drawing.GetPixelsPerUnit()).SavePng(arguments[2]);
        } else {
            std::cerr << Usage;
            return 2;
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
