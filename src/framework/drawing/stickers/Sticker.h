#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Gameplay::Stickers {

/// Marks the container of a placed sticker.
class Sticker : public Component {
public:
    static constexpr const char* DefaultSheetName = "DefaultSheet";

    static void Describe(Fields<Sticker>& fields);

    std::string GetSheetName() const { return _sheetName.empty() ? DefaultSheetName : _sheetName; }
    void SetSheetName(std::string name) { _sheetName = std::move(name); }

private:
    std::string _sheetName;
};

/// A group of stickers with a limit and a stacking order of its own.
struct StickerSheet {
    std::string SheetName;
    /// Newest first.
    std::vector<Ref<Sticker>> Stickers{};

    void AddSticker(Ref<Sticker> sticker);
    void RemoveSticker(Ref<Sticker> sticker);
};

/// Marks a place where dropped stickers are thrown away.
class StickerDeletionArea : public Component {};

}
