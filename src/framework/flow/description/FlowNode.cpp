#include "framework/flow/description/FlowNode.h"

namespace Kelto::Flow {

void FlowNode::AddParameter(const std::string& key, std::any value) {
    if (!m_Parameters.try_emplace(key, std::move(value)).second)
        Log::Info("A parameter with the key {} already exists in the {} {}", key, m_Kind, Key);
}

std::any FlowNode::GetParameter(const std::string& key) const {
    return m_Parameters.contains(key) ? m_Parameters.at(key) : std::any();
}

void FlowNode::ReadParameters(const XmlNode& element) {
    for (const XmlNode* parameter : element.FindChildren("parameter")) {
        const std::string key = parameter->GetAttribute("key").value_or("");
        if (!key.empty()) AddParameter(key, parameter->GetInnerText());
    }
}

}
