#include "engine/render/gl/ShaderProgram.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Gl.h"

#include <array>

namespace Engine {

namespace {

/// Answers what the compiler had to say.
std::string AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const std::array<const char*, 2> texts{"#version 300 es\nprecision highp float;\n", source.c_str()};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, texts.size(), texts.data(), nullptr);
    glCompileShader(shader);
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return log.data();
}

/// Reads the full size of a texture alone, with bilinear filtering and clamped, for the life of the context.
GLuint GetOneLevelSampler() {
    static GLuint sampler = 0;
    if (sampler == 0) {
        glGenSamplers(1, &sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return sampler;
}

/// The texture that a shader's main texture reads: the one given, else a plain one.
Texture* GetSampledTexture(Texture* texture, const Shader::Property& property) {
    if (!texture || texture->GetWidth() == 0 || texture->GetHeight() == 0)
        texture = (!texture && property.Initial.w > 0 ? Texture2D::White() : Texture2D::Transparent()).get();
    return texture;
}

/// The software renderer fills every pixel through the drawing program, and a sprite's is the most drawn of all: the
/// variants leave out of it what would change no pixel. A tint of plain white, from the vertices and the main colour
/// alike, multiplies by one; a tiling of one without offset keeps the coordinates; and where the main texture is
/// read from one level only, the bias that picks its level picks nothing.
std::string GetSpriteDefines(const Material& material, Texture* mainTexture, bool areVerticesWhite,
                             bool readsOneLevel) {
    const Shader& shader = *material.GetShader();
    const Shader::Property* texture = shader.FindProperty(Material::MAIN_TEXTURE);
    if (!texture || texture->Type != Shader::ePropertyType::TEXTURE) return "";
    std::string defines;
    if (const Shader::Property* color = shader.FindProperty(Material::MAIN_COLOR);
        color && color->Type == Shader::ePropertyType::VECTOR && areVerticesWhite &&
        material.GetVector(Material::MAIN_COLOR) == Vector4(1))
        defines += "#define PLAIN_TINT\n";
    if (material.GetTextureScale(Material::MAIN_TEXTURE) == Vector2(1) &&
        material.GetTextureOffset(Material::MAIN_TEXTURE) == Vector2(0))
        defines += "#define PLAIN_TILING\n";
    // Bound first, since an upload can change whether it reads its levels.
    Texture* sampled = GetSampledTexture(mainTexture, *texture);
    glActiveTexture(GL_TEXTURE0);
    sampled->Bind();
    if (!sampled->SamplesLevels() || readsOneLevel) defines += "#define ONE_LEVEL\n";
    return defines;
}

std::string GetVariantDefines(const Material& material, Texture* mainTexture, bool areVerticesWhite,
                              bool readsOneLevel) {
    std::string defines = GetSpriteDefines(material, mainTexture, areVerticesWhite, readsOneLevel);
    for (const Shader::Property& property : material.GetShader()->GetProperties()) {
        const bool isMain = property.Name == Material::MAIN_TEXTURE;
        const bool matters = property.IsCarried || property.Type == Shader::ePropertyType::TEXTURE;
        if (isMain ? mainTexture != nullptr : matters && material.HasValue(property.Name))
            defines += "#define HAS" + property.Name + '\n';
    }
    for (const std::string& keyword : material.GetShader()->GetKeywords()) {
        if (material.IsKeywordEnabled(keyword)) defines += "#define " + keyword + '\n';
    }
    return defines;
}

}

ShaderProgram::ShaderProgram(const Shader& shader, const std::string& vertexSource, const std::string& fragmentSource) {
    Window::MakeCurrent();
    const GLuint program = glCreateProgram();
    std::string complaints = AttachStage(program, GL_VERTEX_SHADER, vertexSource);
    complaints += AttachStage(program, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(program);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        Log::Error("The shader \"{}\" does not compile: {}", shader.GetName(), complaints);
        glDeleteProgram(program);
        return;
    }
    m_Handle = program;
    m_ViewProjection = glGetUniformLocation(program, "uViewProjection");
    for (const Shader::Property& property : shader.GetProperties()) {
        m_Locations.push_back({glGetUniformLocation(program, property.Name.c_str()),
                               glGetUniformLocation(program, (property.Name + "_Tiling").c_str())});
    }
}

ShaderProgram::~ShaderProgram() {
    if (m_Handle != 0 && Window::HasContext()) glDeleteProgram(m_Handle);
}

bool ShaderProgram::Use(const Material& material, Texture* mainTexture, bool areVerticesOpaque, bool areVerticesWhite,
                        const Matrix4& viewProjection, bool areTexelsOpaque, bool readsOneLevel) {
    if (!material.GetShader()) return false;
    Shader& shader = *material.GetShader();
    shader.KeepAsSeen();
    if (!mainTexture) mainTexture = material.GetMainTexture().get();
    const ShaderProgram& program =
        shader.GetProgram(GetVariantDefines(material, mainTexture, areVerticesWhite, readsOneLevel));
    if (program.m_Handle == 0) return false;
    glUseProgram(program.m_Handle);
    glUniformMatrix4fv(program.m_ViewProjection, 1, GL_FALSE, &viewProjection[0].x);
    program.SetProperties(material, mainTexture);
    // The texture's own sampling would still work out its level for every pixel, for nothing: a sampler of the full
    // size alone stands in for it, filtered and clamped as it is.
    const bool samplesOneLevel =
        readsOneLevel && mainTexture && mainTexture->SamplesLevels() && mainTexture->GetWrap() == eTextureWrap::CLAMP;
    glBindSampler(0, samplesOneLevel ? GetOneLevelSampler() : 0);

    // Without blending, the software renderer need not even draw what an opaque background covers.
    const bool isOpaque = shader.IsPlain() && areVerticesOpaque &&
                          (areTexelsOpaque || !mainTexture || mainTexture->IsOpaque()) && material.GetColor().a >= 1;
    if (isOpaque || shader.GetBlend() == eBlend::REPLACE) {
        glDisable(GL_BLEND);
    } else {
        const bool erases = shader.GetBlend() == eBlend::BRUSH && material.GetInt("_SrcBlend") == 0;
        glEnable(GL_BLEND);
        glBlendFunc(erases ? GL_ZERO : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    return true;
}

void ShaderProgram::SetProperties(const Material& material, Texture* mainTexture) const {
    int unit = 0;
    for (size_t i = 0; i < m_Locations.size(); ++i) {
        const Location& location = m_Locations[i];
        if (location.Value < 0) continue;
        const Shader::Property& property = material.GetShader()->GetProperties()[i];
        const std::string& name = property.Name;
        if (property.Type == Shader::ePropertyType::FLOAT) {
            glUniform1f(location.Value, material.GetFloat(name));
        } else if (property.Type == Shader::ePropertyType::VECTOR) {
            const Vector4 value = material.GetVector(name);
            glUniform4fv(location.Value, 1, &value.x);
        } else if (property.Type == Shader::ePropertyType::MATRIX) {
            const Matrix4 value = material.GetMatrix(name);
            glUniformMatrix4fv(location.Value, 1, GL_FALSE, &value[0].x);
        } else {
            Texture* texture = GetSampledTexture(
                name == Material::MAIN_TEXTURE ? mainTexture : material.GetTexture(name).get(), property);
            glActiveTexture(GL_TEXTURE0 + unit);
            texture->Bind();
            glUniform1i(location.Value, unit++);
            const Vector4 tiling(material.GetTextureScale(name), material.GetTextureOffset(name));
            glUniform4fv(location.Tiling, 1, &tiling.x);
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

}
