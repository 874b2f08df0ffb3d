#pragma once

#include "Description.h"
#include "Drawing.h"
#include "Page.h"

#include <pugixml.hpp>

namespace Atlas {

/// Turns one folder of drawings into resources: an atlas with its pages and materials, or stand-alone textures.
class Packer {
public:
    Packer(Description description, std::filesystem::path resourceRoot);

    /// Returns the files written.
    std::vector<std::filesystem::path> Run();

    /// The description, with the report on the pages that `Run` made.
    Description& GetDescription() { return m_Description; }

private:
    /// A drawing, trimmed; several sprites may share one.
    struct Cutout {
        Drawing Art;
        Area Ink;
    };

    void WriteTextures();
    void WriteAtlas();
    /// Loads each drawing once and notes which one every sprite uses.
    void CutOutDrawings();
    void WriteResolution(AtlasBuilderResolution& resolution, pugi::xml_node element);
    std::vector<Page> MakePages(const AtlasBuilderResolution& resolution) const;
    /// Returns the key of the page's material.
    std::string WritePage(const Picture& image, const std::string& key);
    std::string FormatVertices(const Source& source, const Cutout& cutout) const;

    void Save(const pugi::xml_document& document, const std::string& key);
    std::filesystem::path NewOutput(const std::string& file);

    Description m_Description;
    std::filesystem::path m_ResourceRoot;
    std::vector<Cutout> m_Cutouts;
    std::vector<size_t> m_CutoutOfSprite;
    std::vector<std::filesystem::path> m_Outputs;
};

}
