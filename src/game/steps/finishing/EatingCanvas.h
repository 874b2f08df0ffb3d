#pragma once

#include "framework/drawing/canvas/TouchableCanvas.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class AudioClip;
class Texture2D;
}

namespace Kelto::Gameplay::Drawing {
class CanvasEvaluation;
}

namespace Kelto::Baking {

class Crumbs;

/// The bite canvas over the photo of the dessert: each tap that lands on a part not yet eaten stamps a bite, throws
/// crumbs and crunches. A bite is the bite's shape; it also takes a thin strip left beside it, as the edge of a fruit
/// pop bitten in its middle or what stands between it and an earlier hole, so that no sliver stands beside the hole.
/// Near the top it takes the thin strip left over it, as far as the photo's picture goes on unbroken, so that it opens
/// to the top as a notch, and near the bottom the thin strip under it, as the foot of a tart's crust; a bite that goes
/// right across a narrow treat takes all that stood on it, so that nothing hangs in the air over it. Moving a finger
/// bites nothing. Observers also get its coverage measure, once it is all eaten.
class EatingCanvas : public Gameplay::Drawing::TouchableCanvas {
public:
    static void Describe(Fields<EatingCanvas>& fields);

    /// A clamped colour texture without depth, as the painting canvases of the finishing steps use.
    static std::shared_ptr<RenderTexture> CreateCustomCanvasTexture(int width, int height);

    Ref<Gameplay::Drawing::CanvasEvaluation> GetEvaluation() const { return m_Evaluation; }
    Ref<Crumbs> GetCrumbs() const { return m_Crumbs; }
    Ref<SceneObject> GetEatable() const { return m_Eatable; }

    /// Starts a fresh measure and takes touches.
    void Enable(Ref<SceneObject> eatable);
    /// What holds the treat up from inside and stays when it is eaten, as the sticks of pops, as boxes of the world.
    /// With some given, a piece left of the treat stands where it reaches one of them or on what is left under it,
    /// however large it is: the coat of a pop whose ball is eaten under it hangs over its stick. Without, a piece
    /// larger than a bite both ways stands on its own.
    void SetHolders(std::vector<Bounds> holders);
    /// Whether the treat stands on a plate that stays when it is eaten, as a cake: then no piece left of it stands by
    /// its size alone, as a figure on its top whose sponge has been bitten away under it; only what is left under it,
    /// or feet on the plate wider together than a sliver, hold a piece up.
    void SetStandsOnPlate(bool standsOnPlate);
    void Disable();
    void GenerateReadableTextureCheckpoints(Ref<Engine::Renderer> renderer, const std::string& textureName);
    /// Over the edible renderers of what is being eaten.
    void GenerateDynamicCheckpoints();

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    bool OnTouchBegan(const TouchEvent& touch) override;
    void Clear() override;
    void Clear(Color color) override;
    void RenderLine(Vector2 start, Vector2 end) override;
    void OnTouchMoved(const TouchEvent& /*touch*/) override {}

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    virtual void PlayRandomSFX();
    void OnTouchBeganAt(Vector2 position) override;
    /// The highest point straight above a bitten one whose picture in the photo reaches down to it unbroken; the
    /// point itself over a blank photo.
    Vector2 FindTopAbove(Vector2 point) const;
    /// The dessert's photo that is bitten, if it has been taken.
    std::shared_ptr<Texture2D> GetPhoto() const;
    /// Whether a picture laid over the dessert's photo, as the photo itself, is drawn at a point, more than `opaque`.
    bool IsOpaqueAt(const Texture2D& photo, Vector2 point, float opaque = OPAQUE) const;
    /// Takes what the bites have left hanging in the air: a thin strip of the picture at the top of what is left,
    /// with a bitten hole under it, as the icing of a square whose body is eaten, or beside it, as the edge of a cake
    /// bitten down near it; and a small piece that touches nothing else left and stands only on bitten holes, as a
    /// fruit on a layer eaten away under it.
    void TakeHangingStrips();
    /// The strokes that take what hangs, looking only where the canvas was stamped since the last look, and beside.
    std::vector<std::pair<Vector2, Vector2>> FindHangingStrips();
    /// Of the pieces left that have a cell in the walk's columns from `first` to `last`, or beside them, adds the
    /// strokes that take those hanging in the air, and counts their cells as bitten; the columns that they reached,
    /// if any.
    std::optional<std::pair<int, int>> FindHangingPieces(int first, int last,
                                                         std::vector<std::pair<Vector2, Vector2>>& strips);
    /// On a plate, adds the strokes that take what is left reaching out over a bitten hole farther than a bite from
    /// all that stands under it, and counts their cells as bitten.
    void TakeOverhangs(std::vector<std::pair<Vector2, Vector2>>& strips);
    /// Takes these strokes of the picture, found hanging, with a narrow bite.
    void TakeStrips(const std::vector<std::pair<Vector2, Vector2>>& strips);
    /// Readies the cells of the walk for the photo and the canvas as they now lie, each either blank photo or yet
    /// to be read from the canvas.
    void PrepareStripWalk(const std::shared_ptr<Texture2D>& photo, const std::shared_ptr<RenderTexture>& canvas);
    /// Whatever the canvas showed, the next look for hanging strips reads all of it again.
    void ForgetStamps();
    /// Whether the dessert was drawn at a point, eaten since or not.
    bool IsOnPhoto(Vector2 point) const;
    /// How far up a bite at a point takes what is left over it: to the top when that is a thin strip, or across a band
    /// no taller than two bites to an earlier bite that left nothing over it, else nowhere.
    Vector2 ReachAbove(Vector2 point) const;
    /// How far down a bite at a point takes what is left under it: to the bottom when that is a thin strip, else
    /// nowhere.
    Vector2 ReachBelow(Vector2 point) const;
    /// The lowest point straight under a bitten one whose picture in the photo, more opaque than `opaque`, reaches up
    /// to it unbroken; the point itself over a blank photo.
    Vector2 FindBottomBelow(Vector2 point, float opaque = OPAQUE) const;
    /// Where, straight up from a point and within a distance, an earlier bite begins, if the dessert's picture goes on
    /// unbroken up to it and nothing of the dessert is left over it.
    std::optional<Vector2> FindBittenAbove(Vector2 from, float within) const;
    /// How far to the left and to the right a bite at a point takes the thin strips of the picture left beside it,
    /// up to the picture's edge or an earlier bite: where such a strip ends, for each side that has one.
    std::vector<Vector2> ReachSides(Vector2 point) const;
    /// The canvas of the bites read back from the device only inside a box of its texels: elsewhere it shows
    /// nothing bitten.
    struct BitesRead {
        glm::ivec2 CanvasSize{0};
        glm::ivec2 From{0};
        glm::ivec2 Size{0};
        std::vector<Color32> Texels;
    };
    /// How far along a row from a point, to one side, the photo's picture goes on before it ends, if it ends within
    /// that distance; with the canvas of the bites given, it also ends where a bite has taken it.
    std::optional<float> FindPictureEnd(Vector2 from, float direction, float within,
                                        const BitesRead* bitten = nullptr) const;
    /// The canvas of the bites, read back from the device only inside a box of the world.
    std::optional<BitesRead> ReadBites(Vector2 low, Vector2 high) const;
    /// Whether a bite was stamped at a point, as far as `bites` has read the canvas.
    bool IsBittenAt(const BitesRead& bites, Vector2 point) const;
    /// The texel of a picture of that size laid over the dessert that shows at a point, if the point is on it.
    std::optional<glm::ivec2> FindTexel(Vector2 point, glm::ivec2 size) const;
    /// Whether a bite at a point leaves nothing but slivers beside it, on either side: it goes right across the treat.
    bool GoesAcross(Vector2 point) const;
    /// The rows of the picture that a bite going across the treat held up, from its bitten row to the top.
    std::vector<std::pair<Vector2, Vector2>> SweepAbove(Vector2 point) const;
    /// The bite's shape at its set size, made smaller where that would be more than a mouthful of the dessert.
    void FitBiteToPicture();
    /// How tall the dessert stands in the photo, from its lowest drawn point to its highest.
    float MeasurePictureHeight(const Texture2D& photo) const;

private:
    std::vector<std::shared_ptr<Texture2D>> m_EatingBrushes;
    Ref<Crumbs> m_Crumbs;
    Ref<Gameplay::Drawing::CanvasEvaluation> m_Evaluation;
    std::vector<std::shared_ptr<AudioClip>> m_EatingSFX;
    /// Heard for a tap on a spot already eaten.
    std::shared_ptr<AudioClip> m_EatenSpotSFX;
    Ref<SceneObject> m_Eatable;
    /// The widest strip beside a bite that still goes with it, and the steps in which a picture is walked.
    static constexpr float SLIVER = 48;
    /// How opaque the photo is where the dessert is drawn, and the canvas where a bite has been stamped.
    static constexpr float OPAQUE = 0.1f;
    static constexpr float EATEN = 0.5f;
    static constexpr float STEP = 4;
    /// The highest gap of blank photo that still counts as one picture: a seam between two layers is lower, the air
    /// between two pops on their sticks higher.
    static constexpr float LARGEST_GAP = 24;

    /// What the bite that is being stamped takes beyond the finger, above it and beside it, as strokes on the canvas.
    std::vector<std::pair<Vector2, Vector2>> m_BiteStrokes;
    /// The bite's size as set, before it is fitted to the dessert.
    std::optional<float> m_BrushScale;
    std::shared_ptr<Texture2D> m_MeasuredPhoto;
    float m_PictureHeight = 0;

    std::vector<Bounds> m_Holders;
    bool m_StandsOnPlate = false;
    /// How far into a piece the top of what holds it up must reach to hold it.
    static constexpr float HOLDING_DEPTH = 12;
    /// How wide a piece that something holds up must be to stand on it, in bites.
    static constexpr float HELD_WIDTH = 0.5f;
    /// What a cell of the walk for hanging strips shows at its point: blank photo, the dessert left, or a bitten hole
    /// in it.
    enum class eCell : uint8_t { BLANK, LEFT, HOLE };
    /// The walk's cells, a point every few units across the canvas from its bottom left, row by row, kept from one
    /// look to the next; and the texel of the canvas that each column and each row of them reads, or -1 off it. The
    /// canvas lies unturned across the screen, so that a column of cells reads one column of texels.
    struct StripWalk {
        std::shared_ptr<Texture2D> Photo;
        std::shared_ptr<RenderTexture> Canvas;
        Bounds Area;
        int Columns = 0, Rows = 0;
        /// The lowest row in which the photo shows the dessert.
        int BottomRow = 0;
        std::vector<int> CanvasColumns, CanvasRows;
        /// The last texel of the canvas that each column and each row of cells stands for, from its own on.
        std::vector<int> CanvasColumnEnds, CanvasRowEnds;
        /// The texel of the photo under each texel of the canvas, column by column and row by row.
        std::vector<int> PhotoColumns, PhotoRows;
        std::vector<eCell> Cells;
        /// The cells whose texels show the dessert in the photo, at their point or up to the next cell's.
        std::vector<bool> Drawn;
        /// The cells that lie on something that holds the treat up.
        std::vector<bool> Held;
        std::vector<Bounds> Holders;
        /// The piece of the picture that last took in each cell, by number, while the pieces are found.
        std::vector<uint32_t> Pieces;
        uint32_t LastPiece = 0;
        /// The bite's size at the last look: a piece left that is larger both ways stands on its own.
        float Tallest = 0, Widest = 0;
    };
    StripWalk m_StripWalk;
    /// The canvas's columns of texels stamped since the strips were last looked for: only where a column of cells
    /// reads one of them, or beside it, can a strip have come to hang. Everywhere else what hung was taken then.
    float m_StampedFrom = -std::numeric_limits<float>::infinity();
    float m_StampedTo = std::numeric_limits<float>::infinity();
};

}
