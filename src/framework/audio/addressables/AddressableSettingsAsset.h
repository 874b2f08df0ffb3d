#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// The labels of the addressable assets that the content build groups together. Nothing reads them while the game
/// runs.
class AddressableSettingsAsset : public Asset {
public:
    static void Describe(Fields<AddressableSettingsAsset>& fields);

    const std::vector<std::string>& GetLabels() const { return _labels; }

private:
    std::vector<std::string> _labels;
};

}
