#pragma once

#include "engine/resources/Asset.h"
#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Tells apart apps that are built from one project. It picks their variant of each configuration document.
class UniqueProjectIdentifier : public Asset {
public:
    static void Describe(Fields<UniqueProjectIdentifier>& fields);

    /// Empty for a project without this asset.
    static std::string GetGlobalIdentifier();

    const std::string& GetIdentifier() const { return m_UniqueIdentifier; }
    /// Takes effect only in an authoring tool.
    void SetIdentifier(std::string identifier);

private:
    std::string m_UniqueIdentifier;
};

}
