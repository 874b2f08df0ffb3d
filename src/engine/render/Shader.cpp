/*
 * Turns shader files into compiled programs in two steps. `Find` parses a file once into
 * properties, keywords, a blend mode and plain GLSL, and caches the shader by name; `GetProgram`
 * compiles that source once for each text of defines. Drawing code reports use through
 * `KeepAsSeen`, which `GiveBackProgramsUnseenSince` relies on to choose whose programs to drop.
 * The parsed source stays, so a dropped program can be compiled again without reading its file.
 */
#include "engine/render/Shader.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sstream>

namespace Engine {

namespace {

constexpr std::string_view SHADER_FOLDER = "shaders/";
constexpr std::string_view SHADER_EXTENSION = ".frag";

const ContentFile& GetSnippet(std::string_view name) {
    const ContentFile* file = Content::Find(fmt::format("{}snippets/{}.glsl", SHADER_FOLDER, name));
    if (!file) throw Error(fmt::format("There is no shader snippet \"{}\"", name));
    return *file;
}

std::shared_ptr<Asset> FindShaderAsset(std::string_view name) { return Shader::Find(name); }

// Reads a bare word or one in double quotes, which may hold spaces; gives an empty word at the
// line's end.
std::string ReadShaderWord(std::istream& words) {
    std::string word;
    words >> std::quoted(word);
    return word;
}

}

REGISTER_FINDER(Shader, FindShaderAsset);

// Made at first use, so that it exists however early a shader is looked for. `std::less<>` lets a
// `string_view` be looked up without building a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Shader::GetFound() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    return shaders;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& shaders = GetFound();
    if (const auto found = shaders.find(name); found != shaders.end()) return found->second;
    const ContentFile* file = Content::Find(fmt::format("{}{}{}", SHADER_FOLDER, name, SHADER_EXTENSION));
    if (!file) return nullptr;

    const auto shader = std::make_shared<Shader>();
    shader->SetName(std::string(name));
    // Shared by both parses, so a snippet that "fragment" has already brought in is not added
    // again by the shader's own file. The shader is cached only after both succeed: one that
    // throws is parsed anew next time.
    std::set<std::string> included;
    shader->Parse(GetSnippet("fragment"), included);
    shader->Parse(*file, included);
    return shaders[shader->GetName()] = shader;
}

std::vector<std::string> Shader::GetAllNames() {
    std::vector<std::string> names;
    for (const ContentFile* file : Content::List("shaders")) {
        // Leaves out the snippets, which end in ".glsl". "shaders/Sky.frag" becomes "Sky", the
        // form that `Find` takes.
        if (file->Name.ends_with(SHADER_EXTENSION))
            names.push_back(std::filesystem::path(file->Name.substr(SHADER_FOLDER.size())).replace_extension());
    }
    return names;
}

const Shader::Property* Shader::FindProperty(std::string_view name) const {
    for (const Property& property : m_Properties) {
        if (property.Name == name) return &property;
    }
    return nullptr;
}

// The exact text of the defines is the key, so the same defines in another order make another
// program. They are put straight before the source, so the last one must end its own line. The
// reference holds until the shader's programs are given back.
ShaderProgram& Shader::GetProgram(const std::string& defines) {
    auto& program = m_Programs[defines];
    if (!program) {
        program = std::make_shared<ShaderProgram>(*this, GetSnippet("vertex").ReadAll(), defines + m_Source);
        // Drawn again after its programs went, it is one that several desserts draw: compiled once more, it stays.
        m_IsKept = m_IsKept || m_WasGivenBack;
    }
    return *program;
}

void Shader::KeepAsSeen() const { m_SeenFrame = Time::Frame(); }

int Shader::GiveBackProgramsUnseenSince(int frame) {
    int count = 0;
    for (const auto& [name, shader] : GetFound()) {
        // With `frame` 100, a shader last seen in frame 99 loses its programs and one seen in
        // frame 100 keeps them. Compiling alone does not count as being seen.
        if (shader->m_IsKept || shader->m_SeenFrame >= frame || shader->m_Programs.empty()) continue;
        count += static_cast<int>(shader->m_Programs.size());
        shader->m_Programs.clear();
        shader->m_WasGivenBack = true;
    }
    return count;
}

void Shader::ReleaseCompiler() {
    // The release acts on the context that is current, so there must be one, and it is made
    // current first.
    if (!Window::HasContext()) return;
    Window::MakeCurrent();
    glReleaseShaderCompiler();
}

int Shader::CountPrograms() {
    int count = 0;
    for (const auto& [name, shader] : GetFound())
        count += static_cast<int>(shader->m_Programs.size());
    return count;
}

void Shader::Parse(const ContentFile& file, std::set<std::string>& included) {
    // A file counts as included before its lines are read, so snippets that include each other do
    // not recurse for ever.
    if (!included.insert(file.Name).second) return;
    int number = 0;
    for (const std::string& line : Strings::Split(file.ReadAll(), '\n')) {
        ++number;
        // Only the words are cut at the first semicolon; a line of GLSL is added whole below.
        std::istringstream words(line.substr(0, line.find(';')));
        const std::string first = ReadShaderWord(words);
        bool isUnderstood = true;
        if (first == "#include") {
            Parse(GetSnippet(ReadShaderWord(words)), included);
        } else if (first == "property" || first == "carried") {
            isUnderstood = ParseProperty(words, first == "carried");
        } else if (first == "#pragma") {
            isUnderstood = ParsePragma(words);
        } else {
            m_Source += line + '\n';
        }
        if (!isUnderstood) throw LoadError(file.Name, number, "cannot read \"" + line + '"');
    }
}

bool Shader::ParseProperty(std::istream& words, bool isCarried) {
    const std::string type = ReadShaderWord(words);
    Property property{.Name = ReadShaderWord(words), .IsCarried = isCarried};
    // Without "=", what follows is not required: numbers stay 0 and a texture starts as 1 in all
    // four parts, as it does for any word but "clear".
    const bool hasInitial = ReadShaderWord(words) == "=";
    std::string uniform;
    if (type == "float") {
        uniform = "uniform float {0};\n";
        words >> property.Initial.x;
    } else if (type == "vector" || type == "color") {
        property.Type = ePropertyType::VECTOR;
        uniform = "uniform vec4 {0};\n";
        words >> property.Initial.x >> property.Initial.y >> property.Initial.z >> property.Initial.w;
    } else if (type == "matrix") {
        property.Type = ePropertyType::MATRIX;
        uniform = "uniform mat4 {0};\n";
    } else if (type == "texture") {
        property.Type = ePropertyType::TEXTURE;
        uniform = "uniform sampler2D {0};\nuniform vec4 {0}_Tiling;\n";
        property.Initial = Vector4(ReadShaderWord(words) == "clear" ? 0 : 1);
    }
    // An empty uniform means an unknown type; a failed stream means that "=" was followed by too
    // few numbers.
    if (uniform.empty() || (hasInitial && !words)) return false;

    const auto known = std::ranges::find(m_Properties, property.Name, &Property::Name);
    // The uniform is written only for a new name, as GLSL refuses a second declaration. A repeated
    // `property` replaces the entry in its place, so a shader can change a snippet's initial
    // value; a repeated `carried` changes nothing.
    if (known == m_Properties.end()) {
        m_Source += Strings::Format(uniform, property.Name);
        m_Properties.push_back(std::move(property));
    } else if (!isCarried) {
        *known = std::move(property);
    }
    return true;
}

bool Shader::ParsePragma(std::istream& words) {
    const std::string pragma = ReadShaderWord(words);
    if (pragma == "blend") {
        const auto blend = ParseEnum<eBlend>(ReadShaderWord(words), true);
        m_Blend = blend.value_or(m_Blend);
        return blend.has_value();
    }
    if (pragma == "keywords") {
        for (std::string keyword; words >> keyword;)
            m_Keywords.push_back(keyword);
        return true;
    }
    m_IsPlain = pragma == "plain";
    return m_IsPlain;
}

}
