/*
 * Translates between the sprite name that a frame stores and the numeric id that callers use, with
 * the frame's atlas as the dictionary. The atlas therefore has to be set before an id can be.
 */
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationFrame.h"

#include "engine/reflection/Fields.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"

namespace Kelto::Sprites::Animations {

void KeltoSpriteAnimationFrame::Describe(Fields<KeltoSpriteAnimationFrame>& fields) {
    fields.Required("sprite", &KeltoSpriteAnimationFrame::_sprite);
    fields.Optional("triggerEvent", &KeltoSpriteAnimationFrame::_triggerEvent);
    fields.Optional("eventInfo", &KeltoSpriteAnimationFrame::_eventInfo);
    fields.Optional("eventInt", &KeltoSpriteAnimationFrame::_eventInt);
    fields.Optional("eventFloat", &KeltoSpriteAnimationFrame::_eventFloat);
}

KeltoSpriteAnimationFrame::KeltoSpriteAnimationFrame(Ref<KeltoSpriteAtlasData> atlas, int spriteId) {
    // The atlas goes first, because SetSpriteId looks the name up in it and does nothing without
    // one.
    SetSpriteAtlas(atlas);
    SetSpriteId(spriteId);
}

int KeltoSpriteAnimationFrame::GetSpriteId() const {
    // A missing atlas also gives 0, so a result of 0 does not prove that the first sprite was
    // found.
    return _sprite.Atlas ? _sprite.Atlas->FindSpriteId(_sprite.Name).value_or(0) : 0;
}

void KeltoSpriteAnimationFrame::SetSpriteId(int id) {
    // A bad id leaves the old name in place: with 3 sprites, 2 is accepted while 3 and -1 are
    // ignored.
    if (_sprite.Atlas && id >= 0 && id < _sprite.Atlas->GetSpriteCount())
        _sprite.Name = _sprite.Atlas->GetSprites()[id];
}

}
