#pragma once

#include "engine/core/Geometry.h"
#include "engine/resources/Asset.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

class Shader;
class Texture;

/// A shader with values for its properties. Values are kept by name, so they outlast a change of shader; one that was
/// never set reads as the shader's default. Copy a material with `std::make_shared<Material>(other)`.
class Material : public Asset {
public:
    static constexpr std::string_view MAIN_TEXTURE = "_MainTex";
    static constexpr std::string_view MAIN_COLOR = "_Color";

    /// With the shader "Engine/Sprite".
    Material();
    /// Without a shader it draws nothing.
    explicit Material(std::shared_ptr<Shader> shader);

    const std::shared_ptr<Shader>& GetShader() const { return m_Shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    /// Whether the current shader uses the property.
    bool HasProperty(std::string_view name) const;
    /// Whether the property has been given a value of its own.
    bool HasValue(std::string_view name) const;

    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Color GetColor(std::string_view name = MAIN_COLOR) const;
    void SetColor(std::string_view name, const Color& color) { SetVector(name, {color.r, color.g, color.b, color.a}); }
    void SetColor(const Color& color) { SetColor(MAIN_COLOR, color); }
    Matrix4 GetMatrix(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4& value);

    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return ReadSlot(name).Picture; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vector2 GetTextureScale(std::string_view name) const { return ReadSlot(name).Scale; }
    void SetTextureScale(std::string_view name, const Vector2& scale) { WriteSlot(name).Scale = scale; }
    Vector2 GetTextureOffset(std::string_view name) const { return ReadSlot(name).Offset; }
    void SetTextureOffset(std::string_view name, const Vector2& offset) { WriteSlot(name).Offset = offset; }

    std::shared_ptr<Texture> GetMainTexture() const { return GetTexture(MAIN_TEXTURE); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }
    Vector2 GetMainTextureScale() const { return GetTextureScale(MAIN_TEXTURE); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale(MAIN_TEXTURE, scale); }
    Vector2 GetMainTextureOffset() const { return GetTextureOffset(MAIN_TEXTURE); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset(MAIN_TEXTURE, offset); }

    bool IsKeywordEnabled(std::string_view keyword) const { return m_Keywords.contains(keyword); }
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);

    /// Materials of one revision are alike, so an untouched copy still shares a draw with its original.
    std::uint64_t GetRevision() const { return m_Revision; }

    void WhenCopied(const Described& original) override;

protected:
    /// Every attribute but "shader" and "keywords" is a property of the shader; see docs/content.md.
    void Read(const XmlNode& element, LoadContext& context) override;

private:
    struct TextureSlot {
        std::shared_ptr<Texture> Picture;
        Vector2 Scale{1, 1};
        Vector2 Offset{0, 0};
    };

    const TextureSlot& ReadSlot(std::string_view name) const;
    TextureSlot& WriteSlot(std::string_view name);
    void ReadProperty(const XmlNode& node, LoadContext& context);
    void Revise();

    std::shared_ptr<Shader> m_Shader;
    std::map<std::string, Vector4, std::less<>> m_Vectors;
    std::map<std::string, Matrix4, std::less<>> m_Matrices;
    std::map<std::string, TextureSlot, std::less<>> m_Textures;
    std::set<std::string, std::less<>> m_Keywords;
    std::uint64_t m_Revision = 0;
};

}
