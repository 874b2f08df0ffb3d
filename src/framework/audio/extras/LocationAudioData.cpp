/*
 * Registers the asset type and ties its six members to field names, all optional, so a location
 * may have music without ambience or a loop without an intro.
 */
#include "framework/audio/extras/LocationAudioData.h"

#include "engine/reflection/Fields.h"

namespace Kelto::Audio {

REGISTER_TYPE(LocationAudioData, Asset);

void LocationAudioData::Describe(Fields<LocationAudioData>& fields) {
    fields.Optional("gameMusicIntro", &LocationAudioData::_gameMusicIntro);
    fields.Optional("gameMusicLoop", &LocationAudioData::_gameMusicLoop);
    fields.Optional("gameMusicVolume", &LocationAudioData::_gameMusicVolume);
    fields.Optional("ambienceIntro", &LocationAudioData::_ambienceIntro);
    fields.Optional("ambienceLoop", &LocationAudioData::_ambienceLoop);
    fields.Optional("ambienceEnd", &LocationAudioData::_ambienceEnd);
}

}
