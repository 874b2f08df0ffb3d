/*
 * Keeps the values that a shader draws with, by name: vectors, matrices, texture slots and
 * keywords. Where nothing has been set, a vector falls back to the shader's initial value, a
 * matrix to the identity and a slot to an empty one. The setters pass through `Revise`, which
 * gives the material a fresh number. `Read` fills the material from XML, where the shader's own
 * properties decide how each value is read.
 */
#include "engine/render/Material.h"

#include "engine/core/Strings.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

REGISTER_TYPE(Material, Asset);

Material::Material() : Material(Shader::Find("Engine/Sprite")) {}

Material::Material(std::shared_ptr<Shader> shader) { SetShader(std::move(shader)); }

void Material::SetShader(std::shared_ptr<Shader> shader) {
    m_Shader = std::move(shader);
    Revise();
}

// A carried property counts only once this material holds a value for it; the others count as soon
// as the shader declares them. A value under a name that the shader lacks does not count.
bool Material::HasProperty(std::string_view name) const {
    const Shader::Property* property = m_Shader ? m_Shader->FindProperty(name) : nullptr;
    return property && (!property->IsCarried || HasValue(name));
}

bool Material::HasValue(std::string_view name) const {
    return m_Vectors.contains(name) || ReadSlot(name).Picture || m_Matrices.contains(name);
}

Vector4 Material::GetVector(std::string_view name) const {
    if (const auto found = m_Vectors.find(name); found != m_Vectors.end()) return found->second;
    const Shader::Property* property = m_Shader ? m_Shader->FindProperty(name) : nullptr;
    return property ? property->Initial : Vector4(0);
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    m_Vectors[std::string(name)] = value;
    Revise();
}

Color Material::GetColor(std::string_view name) const { return Color::FromVector(GetVector(name)); }

Matrix4 Material::GetMatrix(std::string_view name) const {
    const auto found = m_Matrices.find(name);
    return found != m_Matrices.end() ? found->second : Matrix4(1);
}

void Material::SetMatrix(std::string_view name, const Matrix4& value) {
    m_Matrices[std::string(name)] = value;
    Revise();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    WriteSlot(name).Picture = std::move(texture);
}

void Material::EnableKeyword(std::string_view keyword) {
    m_Keywords.emplace(keyword);
    Revise();
}

void Material::DisableKeyword(std::string_view keyword) {
    m_Keywords.erase(std::string(keyword));
    Revise();
}

void Material::WhenCopied(const Described& original) {
    // The assignment can replace the name along with the rest, so this material's own is put aside
    // and restored.
    const std::string name = GetName();
    *this = static_cast<const Material&>(original);
    SetName(name);
}

void Material::Read(const XmlNode& element, LoadContext& context) {
    // The shader is read before the loop, wherever it stands among the attributes, because
    // `ReadProperty` looks each name up in it and fails without it.
    if (const XmlNode* shader = element.FindAttribute("shader")) ReadField(m_Shader, *shader, context);
    for (const auto* nodes : {&element.Attributes, &element.Children}) {
        for (const XmlNode& node : *nodes) {
            if (node.Name == "keywords") {
                for (const std::string& keyword : Strings::SplitList(node.Text, ','))
                    EnableKeyword(keyword);
            } else if (node.Name != "shader") {
                ReadProperty(node, context);
            }
        }
    }
}

void Material::ReadProperty(const XmlNode& node, LoadContext& context) {
    // The part before the first dot names the property and the next one an aspect of its texture:
    // "picture.scale" sets the scale of the slot "picture".
    const std::vector<std::string> path = Strings::Split(node.Name, '.');
    const std::string& name = path.front();
    const Shader::Property* property = m_Shader ? m_Shader->FindProperty(name) : nullptr;
    if (!property) node.Fail(fmt::format("The material's shader has no property \"{}\"", name));

    if (property->Type != Shader::ePropertyType::TEXTURE && path.size() == 1) {
        if (node.Text.starts_with('#')) {
            Color color;
            ReadValue(color, node);
            return SetColor(name, color);
        }
        const size_t count = property->Type == Shader::ePropertyType::FLOAT ? 1 : 4;
        std::vector<float> numbers = ReadNumbers(node, count, count);
        // A float gives one number and the rest become 0, so "0.5" is stored as (0.5, 0, 0, 0).
        numbers.resize(4);
        return SetVector(name, {numbers[0], numbers[1], numbers[2], numbers[3]});
    }

    TextureSlot& slot = WriteSlot(name);
    if (path.size() == 1) {
        ReadField(slot.Picture, node, context);
    } else if (path[1] == "scale" || path[1] == "offset") {
        ReadValue(path[1] == "scale" ? slot.Scale : slot.Offset, node);
    } else if (path[1] == "wrap" && slot.Picture) {
        // The wrap belongs to the texture and not to the slot, so it changes for everything that
        // shares the texture, and the picture has to be read before it.
        eTextureWrap wrap{};
        ReadField(wrap, node, context);
        slot.Picture->SetWrap(wrap);
    } else {
        node.Fail(fmt::format("{}: a texture has a scale, an offset and, once it is given, a wrap", node.Name));
    }
}

const Material::TextureSlot& Material::ReadSlot(std::string_view name) const {
    // Every lookup that misses shares this one, so a reference can be returned without adding a
    // slot as `WriteSlot` does.
    static const TextureSlot empty;
    const auto found = m_Textures.find(name);
    return found != m_Textures.end() ? found->second : empty;
}

Material::TextureSlot& Material::WriteSlot(std::string_view name) {
    // The number changes before the caller writes, so the reference is for use at once: a later
    // write through a kept one would not change it again.
    Revise();
    return m_Textures[std::string(name)];
}

void Material::Revise() {
    // One counter serves all materials: if a change to one takes 5, the next change to any of them
    // takes 6.
    static std::uint64_t lastRevision = 0;
    m_Revision = ++lastRevision;
}

}
