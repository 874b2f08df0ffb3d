#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class MixedFruits;

/// Shows the fruit that was cut into a recipe's bowl on pictures that are not that bowl, such as a spoonful of it or
/// the fruit spooned onto a tart: the listed pictures take, in turn, the piece picture of each fruit in the bowl, in
/// the order the fruit went in. A fruit without such a picture in the atlas is passed over; with no fruit to show the
/// pictures keep the last one they had. Packs of mixed pieces take the same pictures as the kinds to mix. It follows
/// the bowl while it shows, so that fruit cut again shows at once.
class CutFruitPicture : public Component {
public:
    static void Describe(Fields<CutFruitPicture>& fields);

    void Apply();

protected:
    void WhenEnabled() override { Apply(); }
    void EachFrame() override { Apply(); }

private:
    std::string m_BowlID;
    std::vector<Ref<KeltoSprite>> m_Sprites;
    std::vector<Ref<MixedFruits>> m_Packs;
    /// The piece picture of a fruit is its key followed by this.
    std::string m_PictureSuffix = "Chunk";
    /// The fruit last shown, so that an unchanged bowl costs no more than a look.
    std::vector<std::string> m_Shown;
};

}
