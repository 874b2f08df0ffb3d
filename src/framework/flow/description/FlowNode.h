#pragma once

#include "framework/flow/FlowParameters.h"

namespace Kelto::Flow {

/// What actions and views share in the flow description: a key and parameters.
class FlowNode {
public:
    std::string Key;

    const FlowParameters& GetParameters() const { return m_Parameters; }
    /// The first value of a key stays.
    void AddParameter(const std::string& key, std::any value);
    /// Empty when there is none.
    std::any GetParameter(const std::string& key) const;

protected:
    /// `kind` names the node in the log.
    FlowNode(const char* kind, std::string key) : Key(std::move(key)), m_Kind(kind) {}

    void ReadParameters(const XmlNode& element);

private:
    const char* m_Kind;
    FlowParameters m_Parameters;
};

}
