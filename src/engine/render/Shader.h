#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Math.h"
#include "engine/resources/Asset.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ShaderProgram;
struct ContentFile;

/// `BRUSH` is `ALPHA` with the source factor taken from "_SrcBlend": 1 paints, 0 erases.
enum class eBlend { ALPHA, REPLACE, BRUSH };
ENUM_NAMES(eBlend, ALPHA, REPLACE, BRUSH)

/// A file of `content/shaders/`, named by its path there. It is read when first found and compiled when first drawn.
class Shader : public Asset {
public:
    enum class ePropertyType { FLOAT, VECTOR, MATRIX, TEXTURE };

    struct Property {
        std::string Name;
        ePropertyType Type = ePropertyType::FLOAT;
        /// For a texture, the colour that it has while none is set.
        Vector4 Initial{0};
        /// Exists only on a material that has been given a value for it, as under an earlier shader.
        bool IsCarried = false;
    };

    /// Nothing for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::vector<std::string> GetAllNames();

    const std::vector<Property>& GetProperties() const { return m_Properties; }
    const Property* FindProperty(std::string_view name) const;
    const std::vector<std::string>& GetKeywords() const { return m_Keywords; }
    eBlend GetBlend() const { return m_Blend; }
    /// Whether its alpha is no more than that of the main texture, the vertices and the main colour.
    bool IsPlain() const { return m_IsPlain; }

    /// The variant compiled with these `#define` lines.
    ShaderProgram& GetProgram(const std::string& defines);
    /// Notes that a frame draws with it, or would have drawn with it where it left the picture as it was.
    void KeepAsSeen() const;
    /// Lets go of the compiled variants of every shader that no frame has drawn with since `frame`, for each of which
    /// the device holds its own machine code; a shader that draws again is compiled again, and from then on keeps its
    /// variants, so that what several screens draw is compiled twice at most. Answers how many went.
    static int GiveBackProgramsUnseenSince(int frame);
    /// Lets the device's compiler let go of what it keeps between compiles, several MiB on the software renderer; the
    /// next compile makes it again, which costs it a few milliseconds.
    static void ReleaseCompiler();
    /// The compiled variants of all shaders, for telling where the memory goes.
    static int CountPrograms();

private:
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>>& GetFound();
    void Parse(const ContentFile& file, std::set<std::string>& included);
    bool ParseProperty(std::istream& words, bool isCarried);
    bool ParsePragma(std::istream& words);

    std::vector<Property> m_Properties;
    std::vector<std::string> m_Keywords;
    eBlend m_Blend = eBlend::ALPHA;
    bool m_IsPlain = false;
    std::string m_Source;
    std::map<std::string, std::shared_ptr<ShaderProgram>> m_Programs;
    mutable int m_SeenFrame = 0;
    /// Whether its programs have gone once, and whether they were compiled again since.
    bool m_WasGivenBack = false;
    bool m_IsKept = false;
};

}
