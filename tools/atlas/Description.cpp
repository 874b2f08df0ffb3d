/*
 * Works out what to build from a folder of drawings. The constructor sets defaults from the
 * folder's key, lets ReadFile change them from the optional XML file, then fills in resolutions if
 * none were given and appends the drawings that the file did not list. The reading helpers throw
 * std::invalid_argument without naming a file, and the constructor turns that into a SourceError
 * that does. Attributes are matched against tables of setters, so an unknown one is an error
 * rather than ignored.
 */
#include "Description.h"

#include "SourceError.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <sstream>

namespace Atlas {

namespace {

namespace fs = std::filesystem;

// The position of a name is its KeltoSpriteAnchor value, both here and in ToString. The first nine
// run row by row, three to a row, and the packer divides by 3 to get row and column, so the order
// must not change.
constexpr std::array AnchorNames{"TopLeft",     "TopCenter",  "TopRight",     "MiddleLeft",  "MiddleCenter",
                                 "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight", "Custom"};
constexpr int PageSizePerScale = 2048;

using Setters = std::map<std::string, std::function<void(const std::string&)>>;

// Setters run in the order in which the attributes are written, and an absent attribute leaves its
// default untouched.
void ReadAttributes(const pugi::xml_node& element, const Setters& setters) {
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const auto setter = setters.find(attribute.name());
        if (setter == setters.end())
            throw std::invalid_argument(fmt::format("<{}> has no attribute {}", element.name(), attribute.name()));
        setter->second(attribute.value());
    }
}

template <class T>
T Parse(const std::string& text) {
    T value{};
    std::istringstream stream(text);
    // The whole text must be used up: "2.5" read as an int stops at the point and is refused, and
    // so are an empty text and one with a trailing space. Booleans are the words true and false.
    if (!(stream >> std::boolalpha >> value) || stream.peek() != EOF)
        throw std::invalid_argument(fmt::format("\"{}\" is not a valid value", text));
    return value;
}

KeltoSpriteAnchor ParseAnchor(const std::string& text) {
    const auto found = std::ranges::find(AnchorNames, text);
    if (found == AnchorNames.end())
        throw std::invalid_argument(fmt::format("\"{}\" is not one of {}", text, fmt::join(AnchorNames, ", ")));
    return KeltoSpriteAnchor(found - AnchorNames.begin());
}

template <class T>
auto Into(T& field) {
    // The setter holds a reference to the field, so it must not outlive the settings object that
    // it writes to.
    return [&field](const std::string& text) { field = Parse<T>(text); };
}

AtlasBuilderResolution MakeResolution(float scale) {
    AtlasBuilderResolution resolution;
    resolution.SetScale(scale);
    // A scale above 1 gets pages of 4096 pixels, any other 2048.
    resolution.SetMaxAtlasSize(PageSizePerScale * (scale > 1 ? 2 : 1));
    return resolution;
}

AtlasBuilderResolution ReadResolution(const pugi::xml_node& element) {
    // The scale is read leniently here just to pick the default page size. ReadAttributes then
    // parses it strictly and applies an explicit maxAtlasSize last, so the order of the two
    // attributes does not matter.
    AtlasBuilderResolution resolution = MakeResolution(element.attribute("scale").as_float(1));
    ReadAttributes(element, {{"scale", [&](auto& text) { resolution.SetScale(Parse<float>(text)); }},
                             {"maxAtlasSize", [&](auto& text) { resolution.SetMaxAtlasSize(Parse<int>(text)); }}});
    return resolution;
}

Source MakeSource(const fs::path& file) {
    // The packer recognises a shared drawing by comparing paths, so differing spellings of one
    // path, such as a/./b.svg and a/b.svg, have to become the same.
    Source source(file.lexically_normal());
    source.SetAnchor(KeltoSpriteAnchor::Custom);
    return source;
}

Source ReadSource(const pugi::xml_node& element, const fs::path& folder) {
    // Without a drawing attribute the sprite's name is also the file's name. With one, several
    // sprites can use the same file under different names.
    const std::string drawing = element.attribute("drawing").as_string(element.attribute("name").value());
    Source source = MakeSource(folder / (drawing + ".svg"));
    if (!fs::exists(source.GetTexturePath())) throw std::invalid_argument("there is no drawing \"" + drawing + "\"");
    // The drawing attribute was already used above, but it still needs an entry, or ReadAttributes
    // would refuse it as unknown.
    ReadAttributes(element, {{"drawing", [](auto&) {}},
                             {"name", [&](auto& text) { source.SetName(text); }},
                             {"anchor", [&](auto& text) { source.SetAnchor(ParseAnchor(text)); }},
                             {"customAnchorX", [&](auto& text) { source.SetCustomAnchorX(Parse<float>(text)); }},
                             {"customAnchorY", [&](auto& text) { source.SetCustomAnchorY(Parse<float>(text)); }}});
    return source;
}

void ReadSettings(const pugi::xml_node& element, Description& description) {
    KeltoSpriteAtlasBuildSettings& settings = description.Settings;
    // This replaces the default key, while each Alias element adds one more.
    ReadAttributes(element, {{"key", [&](auto& text) { description.Keys = {text}; }},
                             {"customShader",
                              [&](auto& text) {
                                  settings.ShaderType = KeltoSpriteShaderType::Custom;
                                  settings.CustomShader = text;
                              }},
                             {"scaleFactor", Into(settings.ScaleFactor)},
                             {"discardPaddedTransparency", Into(settings.DiscardPaddedTransparency)},
                             {"canCreateMultipleAtlases", Into(settings.CanCreateMultipleAtlases)}});
    // The packer multiplies every vertex by this factor, so zero would collapse the sprites and a
    // negative one would mirror them.
    if (settings.ScaleFactor <= 0) throw std::invalid_argument("scaleFactor must be above 0");
}

int IndexOf(const Description& description, const std::string& name) {
    // Callers take a negative result to mean that no source has this name.
    return description.Sources.FindIndex([&](const Source& source) { return source.GetName() == name; });
}

void ReadFile(Description& description) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_file(description.File.c_str()); !result)
        throw std::invalid_argument(result.description());
    const pugi::xml_node root = document.document_element();
    const std::string kind = root.name();
    if (kind != "Atlas" && kind != "Textures") throw std::invalid_argument("the root must be <Atlas> or <Textures>");
    // The root element decides this and overrides the guess made from the folder's path.
    description.MakesTextures = kind == "Textures";
    // The settings come before the children because a key on the root replaces the whole list, and
    // would wipe out aliases that had been added earlier.
    ReadSettings(root, description);

    for (const pugi::xml_node& element : root.children()) {
        const std::string tag = element.name();
        if (tag == "Sprite") {
            const Source source = ReadSource(element, description.File.parent_path());
            if (IndexOf(description, source.GetName()) >= 0)
                throw std::invalid_argument("the sprite \"" + source.GetName() + "\" is listed twice");
            description.Sources.AddTextureInfo(source);
        } else if (tag == "Resolution") {
            description.Resolutions.push_back(ReadResolution(element));
        } else if (tag == "Alias") {
            ReadAttributes(element, {{"key", [&](auto& text) { description.Keys.push_back(text); }}});
        } else {
            throw std::invalid_argument("unknown element <" + tag + ">");
        }
    }
}

}

// A key of Art/Menu gives the default resource key Art/Menu/MenuData. Textures must be a whole
// component of the path: Art/Textures/Sky matches, Art/MyTextures does not.
Description::Description(const fs::path& folder, const fs::path& key)
    : File(folder / FileName), FolderKey(key), MakesTextures(std::ranges::count(key, fs::path("Textures")) > 0),
      Keys{key / (key.filename().string() + "Data")} {
    try {
        if (fs::exists(File)) ReadFile(*this);
    } catch (const std::invalid_argument& error) {
        throw SourceError(File, error.what());
    }

    // A single Resolution element in the file replaces both defaults.
    if (Resolutions.empty()) Resolutions = {MakeResolution(2), MakeResolution(1)};
    std::sort(Resolutions.begin(), Resolutions.end());

    // Directory order is unspecified, so these drawings are gathered apart and sorted to give the
    // same result on every run. Listed sprites keep the order of the file and come first. Only
    // names are compared: if a sprite A uses the drawing B, B.svg is still added as a sprite of
    // its own unless some sprite is called B.
    KeltoSpriteAtlasBuilderTextureListContainer unlisted;
    for (const fs::path& file : fs::directory_iterator(folder))
        if (file.extension() == ".svg" && IndexOf(*this, file.stem()) < 0) unlisted.AddTextureInfo(MakeSource(file));
    unlisted.SortByName();
    for (const Source& source : unlisted.TextureInfos)
        Sources.AddTextureInfo(source);
}

// A value outside the table throws std::out_of_range instead of reading past its end.
const char* ToString(KeltoSpriteAnchor anchor) { return AnchorNames.at(size_t(anchor)); }

}
