#include "engine/reflection/LoadContext.h"

#include "engine/core/Strings.h"
#include "engine/core/TypeName.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

#include <fmt/format.h>

#include <charconv>

namespace Engine {

namespace {

template <class T>
T ParsedOrFail(std::optional<T> value, const XmlNode& node, std::string_view expected) {
    if (!value) node.Fail(fmt::format("{} must be {}, not \"{}\"", node.Name, expected, node.Text));
    return *value;
}

std::optional<Color> ParseHexColor(std::string digits) {
    if (digits.size() == 6) digits += "FF";
    unsigned bits = 0;
    const char* end = digits.data() + digits.size();
    if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end) return std::nullopt;
    const auto byte = [bits](int shift) { return static_cast<int>(bits >> shift & 0xFF); };
    return Color::FromBytes(byte(24), byte(16), byte(8), byte(0));
}

}

Tracked* LoadContext::ResolveObject(const XmlNode& node, const WantedType& wanted) {
    const std::vector<std::string> pieces = Strings::Split(Strings::Trim(node.Text), ':');
    const std::string& path = pieces[0];
    if (path.empty()) return nullptr;

    Tracked* found = path[0] == '@' ? Resources::Load<SceneObject>(path.substr(1)).Get() : FindObject(node, path);
    if (!found) node.Fail(fmt::format("{}: there is no object \"{}\"", node.Name, path));
    if (Tracked* picked = Pick(*found, wanted, pieces.size() > 1 ? pieces[1] : "")) return picked;
    node.Fail(fmt::format("{}: \"{}\" has no {}", node.Name, path,
                          pieces.size() == 1 ? SimpleTypeName(wanted.Id) : pieces[1]));
}

std::vector<Tracked*> LoadContext::ResolveObjects(const XmlNode& node, const WantedType& wanted) {
    const std::vector<std::string> pieces = Strings::Split(Strings::Trim(node.Text), ':');
    const std::string& path = pieces[0];
    const size_t star = path.find('*');
    if (star == std::string::npos) return {ResolveObject(node, wanted)};
    const bool isWholeName = (star == 0 || path[star - 1] == '/') && (star + 1 == path.size() || path[star + 1] == '/');
    if (!isWholeName || path.find('*', star + 1) != std::string::npos)
        node.Fail(fmt::format("{}: a \"*\" stands for one whole name, once, in \"{}\"", node.Name, path));

    const std::string parentPath = star == 0 ? "." : path.substr(0, star - 1);
    const std::string rest = star + 1 < path.size() ? path.substr(star + 2) : "";
    auto* parent = dynamic_cast<SceneObject*>(FindObject(node, parentPath));
    if (!parent) node.Fail(fmt::format("{}: there is no object \"{}\"", node.Name, parentPath));
    std::vector<Tracked*> picked;
    for (const Ref<SceneObject>& child : parent->GetChildren()) {
        Ref<SceneObject> candidate = rest.empty() ? child : child->FindChild(rest);
        if (Tracked* one = candidate ? Pick(*candidate, wanted, pieces.size() > 1 ? pieces[1] : "") : nullptr)
            picked.push_back(one);
    }
    if (picked.empty()) node.Fail(fmt::format("{}: nothing fits \"{}\"", node.Name, path));
    return picked;
}

Tracked* LoadContext::Pick(Tracked& found, const WantedType& wanted, std::string_view typeName) {
    if (wanted.Accepts(found)) return &found;
    for (const Ref<Component>& component : static_cast<SceneObject&>(found).GetComponents<Component>())
        if (wanted.Accepts(*component) && (typeName.empty() || component->GetTypeName() == typeName))
            return component.Get();
    return nullptr;
}

std::shared_ptr<Asset> LoadContext::ResolveAsset(const XmlNode& node, const WantedType& wanted) {
    const std::string key = Strings::Trim(node.Text);
    // A list's item can be the asset's own element; a field's element holds it.
    const bool isAssetElement = key.empty() && std::isupper(node.Name[0]) && node.Name != "Item";
    if (!isAssetElement && key.empty() && node.Children.empty()) {
        if (!node.Attributes.empty()) node.Fail(fmt::format("{} must hold a key or an asset's element", node.Name));
        return nullptr;
    }

    std::shared_ptr<Asset> asset = !key.empty() ? Resources::LoadAsset(key, wanted)
                                                : Resources::ReadAsset(isAssetElement ? node : node.Children[0]);
    if (!asset || !wanted.Accepts(*asset))
        node.Fail(fmt::format("{}: there is no {} \"{}\"", node.Name, SimpleTypeName(wanted.Id), key));
    return asset;
}

void ReadValue(bool& value, const XmlNode& node) {
    value = ParsedOrFail(Strings::ParseBool(node.Text), node, "true or false");
}
void ReadValue(int& value, const XmlNode& node) {
    value = ParsedOrFail(Strings::ParseInt(node.Text), node, "a whole number");
}
void ReadValue(std::int64_t& value, const XmlNode& node) {
    value = ParsedOrFail(Strings::ParseLong(node.Text), node, "a whole number");
}
void ReadValue(float& value, const XmlNode& node) {
    value = ParsedOrFail(Strings::ParseFloat(node.Text), node, "a number");
}
void ReadValue(double& value, const XmlNode& node) {
    value = ParsedOrFail(Strings::ParseDouble(node.Text), node, "a number");
}
void ReadValue(std::string& value, const XmlNode& node) { value = node.Text; }

void ReadValue(Vector2& value, const XmlNode& node) {
    const std::vector<float> n = ReadNumbers(node, 2, 2);
    value = {n[0], n[1]};
}

void ReadValue(Vector2Int& value, const XmlNode& node) {
    const std::vector<float> n = ReadNumbers(node, 2, 2);
    value = {Math::RoundToInt(n[0]), Math::RoundToInt(n[1])};
}

void ReadValue(Vector3& value, const XmlNode& node) {
    const std::vector<float> n = ReadNumbers(node, 2, 3);
    value = {n[0], n[1], n.size() == 3 ? n[2] : 0};
}

void ReadValue(Vector4& value, const XmlNode& node) {
    const std::vector<float> n = ReadNumbers(node, 4, 4);
    value = {n[0], n[1], n[2], n[3]};
}

void ReadValue(Color& value, const XmlNode& node) {
    if (const std::string text = Strings::Trim(node.Text); text.starts_with('#')) {
        value = ParsedOrFail(ParseHexColor(text.substr(1)), node, "#RRGGBB or #RRGGBBAA");
        return;
    }
    const std::vector<float> n = ReadNumbers(node, 3, 4);
    value = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1};
}

void ReadValue(Rect& value, const XmlNode& node) {
    const std::vector<float> n = ReadNumbers(node, 4, 4);
    value = {n[0], n[1], n[2], n[3]};
}

std::int64_t ReadEnumValue(const EnumTable& names, const XmlNode& node) {
    // Flags combine, as in "OnStateEnter | OnStateExit".
    std::int64_t combined = 0;
    for (const std::string& name : Strings::Split(node.Text, '|')) {
        const auto value = names.Find(Strings::Trim(name), false);
        if (!value)
            node.Fail(fmt::format("{} must be one of {}, not \"{}\"", node.Name, fmt::join(names.GetNames(), ", "),
                                  node.Text));
        combined |= *value;
    }
    return combined;
}

std::vector<float> ReadNumbers(const XmlNode& node, size_t fewest, size_t most) {
    std::vector<float> numbers;
    for (const std::string& piece : Strings::SplitList(node.Text, ' '))
        numbers.push_back(ParsedOrFail(Strings::ParseFloat(piece), node, "numbers"));
    if (numbers.size() < fewest || numbers.size() > most)
        node.Fail(fmt::format("{} has too {} numbers", node.Name, numbers.size() < fewest ? "few" : "many"));
    return numbers;
}

std::vector<XmlNode> ReadListItems(const XmlNode& node) {
    if (!node.Children.empty()) return node.Children;
    if (!node.Attributes.empty()) node.Fail(fmt::format("{} is a list: give it one element for each item", node.Name));
    std::vector<XmlNode> items;
    for (std::string& piece : Strings::SplitList(node.Text, ','))
        items.push_back({node.Name, std::move(piece), {}, {}, node.File, node.Line});
    return items;
}

}
