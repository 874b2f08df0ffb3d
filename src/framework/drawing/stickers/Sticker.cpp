/*
 * Registers the sticker components and keeps a sheet's list and its stickers' sheet names in step.
 */
#include "framework/drawing/stickers/Sticker.h"

namespace Kelto::Gameplay::Stickers {

REGISTER_TYPE(Sticker, Component);
REGISTER_TYPE(StickerDeletionArea, Component);

void Sticker::Describe(Fields<Sticker>& fields) { fields.Optional("sheetName", &Sticker::_sheetName); }

void StickerSheet::AddSticker(Ref<Sticker> sticker) {
    sticker->SetSheetName(SheetName);
    // Front insertion keeps the newest first, so the back is the oldest.
    Stickers.insert(Stickers.begin(), sticker);
}

void StickerSheet::RemoveSticker(Ref<Sticker> sticker) {
    sticker->SetSheetName({});
    std::erase(Stickers, sticker);
}

}
