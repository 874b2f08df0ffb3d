#include "engine/reflection/FieldTable.h"

#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"
#include "engine/reflection/Described.h"

#include <fmt/format.h>

namespace Engine {

void FieldInfo::Read(Described& holder, const XmlNode& node, LoadContext& context) const {
    if (!Operations->Read) node.Fail(fmt::format("The field \"{}\" cannot be set from a file", Name));
    Operations->Read(Locate(&holder, Member), node, context);
}

Vector4 FieldInfo::GetNumbers(Described& holder) const { return Operations->GetNumbers(Locate(&holder, Member)); }

void FieldInfo::SetNumbers(Described& holder, Vector4 numbers) const {
    Operations->SetNumbers(Locate(&holder, Member), numbers);
}

void FieldTable::Add(FieldInfo field) { m_Fields.push_back(std::move(field)); }
void FieldTable::Add(MethodInfo method) { m_Methods.push_back(std::move(method)); }

// Both searches go backwards, so that a class hides its base's member of the same name.
const FieldInfo* FieldTable::FindField(std::string_view name) const {
    for (size_t i = m_Fields.size(); i-- > 0;)
        if (m_Fields[i].Name == name) return &m_Fields[i];
    return nullptr;
}

const MethodInfo* FieldTable::FindMethod(std::string_view name) const {
    for (size_t i = m_Methods.size(); i-- > 0;)
        if (m_Methods[i].Name == name) return &m_Methods[i];
    return nullptr;
}

void FieldTable::Read(void* holder, const XmlNode& element, LoadContext& context) const {
    if (!Strings::IsBlank(element.Text)) element.Fail(fmt::format("Stray text in {}", element.Name));
    for (const auto* nodes : {&element.Attributes, &element.Children}) {
        for (const XmlNode& node : *nodes) {
            const FieldInfo* field = FindField(node.Name);
            if (!field || !field->Operations->Read)
                node.Fail(fmt::format("{} has no field \"{}\"", element.Name, node.Name));
            field->Operations->Read(field->Locate(holder, field->Member), node, context);
        }
    }
    for (const FieldInfo& field : m_Fields)
        if (field.IsRequired && !element.FindAttribute(field.Name) && !element.FindChild(field.Name))
            element.Fail(fmt::format("{} needs \"{}\"", element.Name, field.Name));
}

void FieldTable::Copy(void* holder, const void* original, const CopyMap& copies) const {
    for (const FieldInfo& field : m_Fields)
        field.Operations->Assign(field.Locate(holder, field.Member),
                                 field.Locate(const_cast<void*>(original), field.Member));
    Remap(holder, copies);
}

void FieldTable::Remap(void* holder, const CopyMap& copies) const {
    for (const FieldInfo& field : m_Fields)
        field.Operations->Remap(field.Locate(holder, field.Member), copies);
}

void FieldTable::Visit(const void* holder, ReferenceVisitor& visitor) const {
    for (const FieldInfo& field : m_Fields)
        field.Operations->Visit(field.Locate(const_cast<void*>(holder), field.Member), visitor);
}

}
