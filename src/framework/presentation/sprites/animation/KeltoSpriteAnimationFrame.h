/*
 * Describes one step of a clip as a sprite reference plus optional event data. The sprite is kept
 * by name and its id is looked up on request, so a frame still finds its sprite when the atlas
 * order changes.
 */
#pragma once

#include "engine/reflection/Described.h"
#include "framework/presentation/sprites/SpriteReference.h"

namespace Kelto::Sprites::Animations {

/// One sprite of a clip, and the event that reaching it may report.
class KeltoSpriteAnimationFrame {
public:
    static void Describe(Fields<KeltoSpriteAnimationFrame>& fields);

    KeltoSpriteAnimationFrame() = default;
    explicit KeltoSpriteAnimationFrame(SpriteReference sprite) : _sprite(std::move(sprite)) {}
    KeltoSpriteAnimationFrame(Ref<KeltoSpriteAtlasData> atlas, int spriteId);

    Ref<KeltoSpriteAtlasData> GetSpriteAtlas() const { return _sprite.Atlas; }
    // Keeps the sprite's name, so the same frame may have another id in the new atlas, or 0 if the
    // name is not there.
    void SetSpriteAtlas(Ref<KeltoSpriteAtlasData> atlas) { _sprite.Atlas = atlas; }
    /// 0 when the atlas lacks the sprite.
    int GetSpriteId() const;
    // Ignored when there is no atlas or the id is out of its range.
    void SetSpriteId(int id);

    bool GetTriggerEvent() const { return _triggerEvent; }
    // Independent of the event values below: setting those does not turn the trigger on, and
    // turning it off does not clear them.
    void SetTriggerEvent(bool triggers) { _triggerEvent = triggers; }
    const std::string& GetEventInfo() const { return _eventInfo; }
    void SetEventInfo(std::string info) { _eventInfo = std::move(info); }
    int GetEventInt() const { return _eventInt; }
    void SetEventInt(int number) { _eventInt = number; }
    float GetEventFloat() const { return _eventFloat; }
    void SetEventFloat(float value) { _eventFloat = value; }

    // Copies the event fields along with the sprite.
    void CopyFrom(const KeltoSpriteAnimationFrame& source) { *this = source; }

private:
    SpriteReference _sprite;
    bool _triggerEvent = false;
    std::string _eventInfo;
    int _eventInt = 0;
    float _eventFloat = 0;
};

}
