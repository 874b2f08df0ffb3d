/*
 * Registers the asset type and describes its label list as an optional field.
 */
#include "framework/audio/addressables/AddressableSettingsAsset.h"

namespace Kelto {

REGISTER_TYPE(AddressableSettingsAsset, Asset);

void AddressableSettingsAsset::Describe(Fields<AddressableSettingsAsset>& fields) {
    fields.Optional("labels", &AddressableSettingsAsset::_labels);
}

}
