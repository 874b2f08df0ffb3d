/*
 * Stores the project's identifier in an asset and reads it back from a fixed resource path.
 */
#include "framework/data/project/UniqueProjectIdentifier.h"

#include "engine/platform/DeviceFacts.h"
#include "engine/resources/Resources.h"

namespace Kelto {

REGISTER_TYPE(UniqueProjectIdentifier, Asset);

void UniqueProjectIdentifier::Describe(Fields<UniqueProjectIdentifier>& fields) {
    fields.Optional("uniqueIdentifier", &UniqueProjectIdentifier::m_UniqueIdentifier);
}

std::string UniqueProjectIdentifier::GetGlobalIdentifier() {
    const auto asset = Resources::Load<UniqueProjectIdentifier>("ProjectNaming/UniqueProjectIdentifier");
    return asset ? asset->GetIdentifier() : "";
}

void UniqueProjectIdentifier::SetIdentifier(std::string identifier) {
    // Outside the editor the call is ignored without an error, so the identifier that came with
    // the asset stays in force.
    if (DeviceFacts::IsEditor()) m_UniqueIdentifier = std::move(identifier);
}

}
