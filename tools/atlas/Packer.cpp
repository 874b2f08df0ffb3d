/*
 * Turns a Description into files below the resource root: either one PNG for each drawing, or an
 * atlas of page images, their materials and an XML record of the sprites. For an atlas,
 * CutOutDrawings first reduces the sprites to distinct drawings, then each resolution renders and
 * packs those cutouts and writes one record per sprite. Cutout indices tie these steps together:
 * pictures, placements and m_CutoutOfSprite all use them. Each file path comes from NewOutput,
 * which also builds the list that Run returns.
 */
#include "Packer.h"

#include "SourceError.h"

#include <fmt/format.h>

#include <algorithm>

namespace Atlas {

namespace {

constexpr const char* FormatVersion = "1";

void Set(pugi::xml_node element, const char* attribute, const std::string& value) {
    element.append_attribute(attribute) = value.c_str();
}

/// Corners go bottom left, bottom right, top left, top right, which is what a sprite record's default indices expect.
std::string FormatUvs(const Area& pixels, const Picture& page) {
    // Pixel rows count downwards but v counts upwards, hence the subtraction from 1. On a page of
    // 256 by 128, an area at 64, 32 that is 64 wide and 32 high gets u from 0.25 to 0.5 and v from
    // 0.5 at its bottom to 0.75 at its top.
    const auto u = [&](int x) { return float(x) / float(page.GetWidth()); };
    const auto v = [&](int y) { return 1 - float(y) / float(page.GetHeight()); };
    return fmt::format("{0} {2}, {1} {2}, {0} {3}, {1} {3}", u(pixels.X), u(pixels.Right()), v(pixels.Bottom()),
                       v(pixels.Y));
}

/// The renderer premultiplies every texture itself, so one shader serves both kinds of alpha.
std::string ShaderOf(const KeltoSpriteAtlasBuildSettings& settings) {
    return settings.ShaderType == KeltoSpriteShaderType::Custom ? settings.CustomShader : "KeltoSprite/UnlitBlendColor";
}

}

Packer::Packer(Description description, std::filesystem::path resourceRoot)
    : m_Description(std::move(description)), m_ResourceRoot(std::move(resourceRoot)) {}

// Call this once on each Packer: the lists of outputs and cutouts only grow and are not cleared
// between runs.
std::vector<std::filesystem::path> Packer::Run() {
    if (m_Description.MakesTextures)
        WriteTextures();
    else
        WriteAtlas();
    return m_Outputs;
}

void Packer::WriteTextures() {
    for (const Source& source : m_Description.Sources.TextureInfos) {
        const Drawing drawing(source.GetTexturePath());
        // A texture keeps its whole area, blank edges included, and its size follows the file's
        // own width. The description's resolutions and keys play no part here.
        Picture picture =
            drawing.Render(drawing.GetArea(), drawing.GetPixelsPerUnit() * m_Description.Settings.ScaleFactor);
        picture.SavePng(NewOutput(m_Description.FolderKey / (source.GetName() + ".png")));
    }
}

void Packer::WriteAtlas() {
    // This has to come first, because WriteResolution looks up each sprite's cutout.
    CutOutDrawings();
    const std::string name = m_Description.FolderKey.filename();
    pugi::xml_document document;
    pugi::xml_node object = document.append_child("Object");
    Set(object, "name", name + "Data");
    pugi::xml_node atlas = object.append_child("KeltoSpriteAtlasData");
    Set(atlas, "atlasName", name);
    Set(atlas, "createdVersion", FormatVersion);
    Set(atlas, "generatedVersion", FormatVersion);
    pugi::xml_node names = atlas.append_child("sprites");
    for (const Source& source : m_Description.Sources.TextureInfos)
        names.append_child("Item").text() = source.GetName().c_str();
    pugi::xml_node resolutions = atlas.append_child("resolutions");
    // Taken by reference because WriteResolution adds its finished pages to the resolution.
    for (AtlasBuilderResolution& resolution : m_Description.Resolutions)
        WriteResolution(resolution, resolutions.append_child("Item"));
    // Each key gets its own copy of the same finished document.
    for (const std::string& key : m_Description.Keys)
        Save(document, key);
}

void Packer::CutOutDrawings() {
    for (const Source& source : m_Description.Sources.TextureInfos) {
        const auto known = std::ranges::find_if(
            m_Cutouts, [&](const Cutout& cutout) { return cutout.Art.GetFile() == source.GetTexturePath(); });
        // For a new drawing this is the current size of m_Cutouts, which is exactly the index that
        // the push_back below will fill. Sprites drawn from A, B and A get 0, 1 and 0.
        m_CutoutOfSprite.push_back(known - m_Cutouts.begin());
        if (known != m_Cutouts.end()) continue;
        const Drawing drawing(source.GetTexturePath());
        // Trimmed ink saves page space. FormatVertices builds the quad from the same area, so the
        // art stays in place around its pivot either way.
        m_Cutouts.push_back(
            {drawing, m_Description.Settings.DiscardPaddedTransparency ? drawing.FindInk() : drawing.GetArea()});
    }
}

void Packer::WriteResolution(AtlasBuilderResolution& resolution, pugi::xml_node element) {
    struct Placement {
        std::string Material, Uvs;
    };
    std::vector<Placement> placements(m_Cutouts.size());
    for (const Page& page : MakePages(resolution)) {
        // The page's number is the count of atlases recorded so far. The record at the end of the
        // loop must therefore come after the page is written, and leaving it out would give every
        // page the same name.
        const std::string material = WritePage(
            page.Image, fmt::format("{}/{}/{}{}", m_Description.FolderKey.string(), resolution.ToString(),
                                    m_Description.FolderKey.filename().string(), resolution.GetAtlases().size()));
        for (const Page::Place& place : page.Places)
            placements[place.Index] = {material, FormatUvs(place.Pixels, page.Image)};
        resolution.GetAtlases().emplace_back(page.GetWastage(), page.Image.GetWidth(), page.Image.GetHeight());
    }

    Set(element, "scale", fmt::format("{}", resolution.GetScale()));
    pugi::xml_node dictionary = element.append_child("spriteDataList");
    pugi::xml_node keys = dictionary.append_child("keys");
    pugi::xml_node values = dictionary.append_child("values");
    // Keys and values are parallel lists, so each pass adds exactly one item to both. Sprites that
    // share a drawing also share its uvs and material, but each has its own vertices because their
    // anchors may differ.
    for (int sprite = 0; sprite < m_Description.Sources.GetCount(); ++sprite) {
        const Source& source = m_Description.Sources[sprite];
        const size_t cutout = m_CutoutOfSprite[sprite];
        keys.append_child("Item").text() = source.GetName().c_str();
        pugi::xml_node record = values.append_child("Item");
        Set(record, "name", source.GetName());
        Set(record, "vertices", FormatVertices(source, m_Cutouts[cutout]));
        Set(record, "uvs", placements[cutout].Uvs);
        Set(record, "material", placements[cutout].Material);
        Set(record, "anchor", ToString(source.GetAnchor()));
    }
}

std::vector<Page> Packer::MakePages(const AtlasBuilderResolution& resolution) const {
    std::vector<Picture> pictures;
    for (const Cutout& cutout : m_Cutouts) {
        Picture picture = cutout.Art.Render(cutout.Ink, resolution.GetScale() * m_Description.Settings.ScaleFactor);
        // Checked for each picture before packing, so that the error can name the drawing that is
        // too large rather than the whole atlas.
        if (std::max(picture.GetWidth(), picture.GetHeight()) > resolution.GetMaxAtlasSize())
            throw SourceError(cutout.Art.GetFile(), fmt::format("the drawing does not fit a page of {} pixels {}",
                                                                resolution.GetMaxAtlasSize(), resolution.ToString()));
        pictures.push_back(std::move(picture));
    }
    // The pictures are in the order of m_Cutouts, which is why WriteResolution can use a place's
    // Index as a cutout index.
    std::vector<Page> pages = Page::Pack(pictures, resolution.GetMaxAtlasSize());
    if (pages.size() > 1 && !m_Description.Settings.CanCreateMultipleAtlases)
        throw SourceError(m_Description.File, "the drawings need more than one page " + resolution.ToString());
    return pages;
}

// Saves the page and a material that refers to it by its key without an extension, then returns
// the material's key for the sprite records.
std::string Packer::WritePage(const Picture& image, const std::string& key) {
    image.SavePng(NewOutput(key + ".png"));
    pugi::xml_document document;
    pugi::xml_node material = document.append_child("Material");
    Set(material, "shader", ShaderOf(m_Description.Settings));
    Set(material, "_MainTex", key);
    Save(document, key + "Material");
    return key + "Material";
}

std::string Packer::FormatVertices(const Source& source, const Cutout& cutout) const {
    double pivotX = source.GetCustomAnchorX();
    double pivotY = source.GetCustomAnchorY();
    if (source.GetAnchor() != KeltoSpriteAnchor::Custom) {
        const Drawing::Frame& frame = cutout.Art.GetFrame();
        // Anchors count row by row from the top left: MiddleRight is 5, so row 1 and column 2,
        // which puts the pivot at the frame's right edge, halfway down. The frame is used and not
        // the ink, so trimming does not move the pivot.
        const auto [row, column] = std::div(int(source.GetAnchor()), 3);
        pivotX = frame.X + frame.Width * column / 2;
        pivotY = frame.Y + frame.Height * row / 2;
    }
    // Positions are relative to the pivot, and y is turned round because SVG counts downwards:
    // with the pivot at 0 and a factor of 0.5, an SVG y of -20 becomes 10. The resolution's scale
    // is absent, so a sprite has the same size at every resolution.
    const auto x = [&](int svgX) { return float((svgX - pivotX) * m_Description.Settings.ScaleFactor); };
    const auto y = [&](int svgY) { return float((pivotY - svgY) * m_Description.Settings.ScaleFactor); };
    const Area& ink = cutout.Ink;
    // The corners must follow the same order as in FormatUvs, or the art would appear flipped or
    // twisted on its quad.
    return fmt::format("{0} {2} 0, {1} {2} 0, {0} {3} 0, {1} {3} 0", x(ink.X), x(ink.Right()), y(ink.Bottom()),
                       y(ink.Y));
}

void Packer::Save(const pugi::xml_document& document, const std::string& key) {
    const std::filesystem::path file = NewOutput(key + ".xml");
    if (!document.save_file(file.c_str(), "  ")) throw SourceError(file, "cannot be written");
}

// Creates the folders and records the path before anything is written, so call it once for each
// file that is about to be saved.
std::filesystem::path Packer::NewOutput(const std::string& file) {
    const std::filesystem::path path = m_ResourceRoot / file;
    std::filesystem::create_directories(path.parent_path());
    return m_Outputs.emplace_back(path);
}

}
