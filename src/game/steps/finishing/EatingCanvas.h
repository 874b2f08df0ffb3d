#pragma once

#include "engine/tween/Tween.h"
#include "framework/drawing/canvas/TouchableCanvas.h"
#include "game/steps/finishing/BiteLeftovers.h"
#include "game/steps/finishing/DecorationLeftovers.h"

#include <cstdint>
#include <functional>
#include <future>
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

/// Which of the holders' parts the photo shows at each of its pixels, in rows from the bottom left, numbered from 1 in
/// the holders' order; 0 where it shows none.
struct HeldPartsMap {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Numbers;
    /// How near the camera each part is drawn, by its number less one.
    std::vector<float> Depths;
};

/// Where a holder is drawn within its box, on a grid over the box in rows from its lower left.
struct HolderShape {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Drawn;
};

/// The bite canvas over the photo of the dessert: each tap that lands on a part not yet eaten stamps a bite, throws
/// crumbs and crunches. A bite is the bite's shape; it also takes a thin strip left beside it, as the edge of a fruit
/// pop bitten in its middle, near the top the thin strip left over it, so that it opens to the top as a notch, and near
/// the bottom the thin strip under it, as the foot of a tart's crust. Once it shows, what the bites have left that can
/// no longer stay goes too, texel for texel: every thin strip beside a hole, and every piece that nothing holds up any
/// more. Moving a finger bites nothing. Observers also get its coverage measure, once it is all eaten. A tap on the
/// treat that bites nothing, on a spot already eaten or in a hole that the treat is drawn round, as a doughnut's, still
/// answers: the treat wobbles, with a nibble.
class EatingCanvas : public Gameplay::Drawing::TouchableCanvas {
public:
    /// How far and how long the treat wobbles under a tap that bites nothing.
    static constexpr float NIBBLE_WOBBLE = 8;
    static constexpr float NIBBLE_WOBBLE_SECONDS = 0.35f;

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
    /// larger than a bite both ways stands on its own. Where the photo shows what each of them holds up, as `held`
    /// over the photo's pixels, a part of it is of that one: a bite on one pop of a bunch leaves none of its coat on
    /// the pop beside it. Where a holder's shape is given, in the order of the boxes, it holds only where it is drawn,
    /// as the core of an apple, narrow at its waist.
    void SetHolders(std::vector<Bounds> holders, std::shared_ptr<const HeldPartsMap> held = nullptr,
                    std::vector<std::shared_ptr<const HolderShape>> shapes = {});
    /// What holds the treat up and is itself in the photo, as the paper cups of cupcakes: a picture laid over the
    /// photo that shows it where the photo does. A piece left of the treat stands where it still shows some of it, as
    /// where it reaches one of the boxes of `SetHolders`. Where `bare` shows it in the photo without the decorations
    /// lying on the treat, each holder is told apart there: fruit laid across two cups joins neither to the other.
    void SetHolderPicture(std::shared_ptr<Texture2D> picture, std::shared_ptr<Texture2D> bare = nullptr);
    /// Where the photo shows the edible decorations that lie on the treat, as a picture laid over it, and the photo of
    /// the treat without them: once the bites have taken most of one, or what held it up under it, the rest of it goes
    /// too, and the treat that it lay on shows there.
    void SetDecorationPictures(std::shared_ptr<Texture2D> decorations, std::shared_ptr<Texture2D> behind,
                               std::shared_ptr<const HeldPartsMap> each = nullptr);
    /// Whether the treat stands on a plate that stays when it is eaten, as a cake: then no piece left of it stands by
    /// its size alone, as a figure on its top whose sponge has been bitten away under it; only what is left under it,
    /// or feet on the plate wider together than a sliver or than half the piece, hold a piece up.
    void SetStandsOnPlate(bool standsOnPlate);
    /// Whether the treat lies flat and is seen from above, as a tart: the crumbs and points that bites leave of it go.
    void SetIsFlat(bool isFlat);
    /// Whether the pieces of the treat drawn round a hole are rings, as the doughnuts of a tray.
    void SetHasRings(bool hasRings) { m_HasRings = hasRings; }
    /// How many bites across the treat takes at least, as a narrow sundae; 0 where its width does not bound a bite.
    void SetBitesAcross(float bitesAcross) { m_BitesAcross = bitesAcross; }
    /// How many bites across each piece of the treat takes, as each doughnut of a tray, seen from above and wider than
    /// it is high: its mouthful is of the piece's width, not of its height; 0 where it is of its height.
    void SetPieceBitesAcross(float bitesAcross) { m_PieceBitesAcross = bitesAcross; }
    void Disable();
    /// What stays of the treat once it is all eaten, as an apple's core and stick or a sundae's glass: then a tap on
    /// it, or where the treat stood, still answers with a nibble, and it wobbles.
    void SetRemains(Ref<SceneObject> remains) { m_Remains = remains; }
    void GenerateReadableTextureCheckpoints(Ref<Engine::Renderer> renderer, const std::string& textureName);
    /// Over the edible renderers of what is being eaten.
    void GenerateDynamicCheckpoints();

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& /*touch*/) override {}
    void Clear() override;
    void Clear(Color color) override;
    void RenderLine(Vector2 start, Vector2 end) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    virtual void PlayRandomSFX();
    void OnTouchBeganAt(Vector2 position) override;
    /// Takes what a bite of this frame leaves hanging, two frames later: the look at it starts in the next frame, once
    /// the bite shows, and what it found is taken in the frame after.
    void TakeWhatHangsOnceShown();
    /// Measures the photo given to the canvas and readies its pieces for the bites, then stops being called.
    void PrepareForBites();
    /// The dessert's photo that is bitten, if it has been taken.
    std::shared_ptr<Texture2D> GetPhoto() const;
    /// Whether a picture laid over the dessert's photo, as the photo itself, is drawn at a point, more than `opaque`.
    bool IsOpaqueAt(const Texture2D& photo, Vector2 point, float opaque = OPAQUE) const;
    /// Each frame while a look is due or under way: takes what the look of the last frame found, and starts one over
    /// the bites of earlier frames, which show by now. The look finds what the bites have left that can no longer
    /// stay: thin strips beside their holes, and every piece of the picture that nothing holds up any more, as the
    /// frosting of a cupcake whose paper is eaten under it.
    void LookAtWhatHangs();
    /// Takes what the look under way found, unless something has been painted on the canvas since it read it, or the
    /// box has changed: then a new look is due.
    void TakeLook();
    /// Reads what the bites have eaten and looks at what hangs over it beside the frames; without a thread to be had,
    /// at once, and takes what goes.
    void StartLook();
    /// What the bites have eaten of the box looked at, read back from the canvas, through or faintly; none when it
    /// cannot be read.
    std::optional<std::vector<uint8_t>> ReadEaten() const;
    /// Readies the picture of the dessert's photo over the canvas's texels for the look at what hangs.
    void PrepareLeftovers(const std::shared_ptr<Texture2D>& photo, const std::shared_ptr<RenderTexture>& canvas);
    /// Takes these texels of the canvas, inside the box looked at, at once, with a stamp of their own shape.
    void TakeTexels(const std::vector<uint8_t>& texels);
    /// Where a look found that a decoration went from over the treat, the photo shows the treat behind it.
    void ShowBehindDecorations(const std::vector<uint8_t>& texels);
    /// Of rings, counts as eaten the points of the measure on the faint rim of the photo, too faint to be of the
    /// picture, beside what is eaten or goes, as given by a look: no bite reaches them once the ring beside them is
    /// gone.
    void CountFaintRimsOfRings(const std::vector<uint8_t>& goes);
    /// Whether the dessert was drawn at a point, eaten since or not.
    bool IsOnPhoto(Vector2 point) const;
    /// Whether a point lies in a hole that the dessert's picture is drawn all round, as a doughnut's middle.
    bool IsInHoleOfPicture(Vector2 point);
    /// Of a point in a small hole that the dessert is drawn round, the spot nearest it, within half a bite or the
    /// finger's reach, where a bite still eats something; the bite's hit is taken there.
    std::optional<Vector2> FindBiteRoundHole(Vector2 point) const;
    /// A tap on the treat that bites nothing: the treat wobbles, with a nibble.
    void AnswerWithoutBite();
    /// A tap once all is eaten: on what stays of the treat, or where it stood, that wobbles, with a nibble.
    void AnswerOverRemains(Vector2 point);
    /// The treat stands back where it rests, as a bite measures it there.
    void StandStill();
    /// The texel of a picture of that size laid over the dessert that shows at a point, if the point is on it.
    std::optional<glm::ivec2> FindTexel(Vector2 point, glm::ivec2 size) const;
    /// The texel of the part of the canvas that the leftovers are worked out over that shows at a point, counted from
    /// that part's corner, if the point is on it.
    std::optional<glm::ivec2> FindLeftoversTexel(Vector2 point) const;
    /// The bite's shape at its set size, made smaller where that would be more than a mouthful of the dessert bitten
    /// at that point.
    void FitBiteToPicture(Vector2 point);
    /// Of rings, as the doughnuts of a tray, the bite made no taller than a ring's bite, its shape squeezed.
    void FitBiteToRing();
    /// How wide and how tall the bite that the brush stamps is drawn, in world units: a bite's picture is smaller than
    /// its brush's square.
    Vector2 MeasureDrawnBite() const;
    /// Where the treat is a bunch of parts each on a stick of its own, as cake pops, the bite at a point as a stamp of
    /// the canvas's texels, at a scale of 1, that takes of the parts drawn as near as the one in front there, or
    /// nearer, only that one: a mouthful of one pop takes nothing of the pop beside it, nor of the pop in front of the
    /// one behind. None elsewhere, or where the part in front there is less than half of what the bite covers, as a
    /// sliver of the pop behind showing between two in front: there the bite is the brush itself.
    std::shared_ptr<Texture2D> FindBiteOfPartAt(Vector2 point) const;
    /// How wide and how tall the dessert is drawn in the photo, from its lowest drawn point to its highest.
    Vector2 MeasurePictureSize(const Texture2D& photo) const;
    /// Where a finger at a point on the floor of an opening in a small square bites instead: the top of the side that
    /// stands up beside it; or on a cupcake's frosting less than a bite under its top, that top; or near a tart's edge,
    /// out over the crust that a bite at the finger would leave as a thin strip. None where the bite is at the finger.
    std::optional<Vector2> FindSideToBite(Vector2 point);
    /// Where a finger at a point on a ring, as a doughnut of a tray, bites instead: out over the edge of the band
    /// beside it where the bite would leave a sliver of the band there; none where the bite is at the finger.
    std::optional<Vector2> FindMouthfulOfRing(Vector2 point);
    /// Where a finger at a point bites instead, as what is left of the treat tells by `find` from the canvas's texel
    /// there; none where the bite is at the finger.
    std::optional<Vector2> FindSpotToBite(Vector2 point,
                                          const std::function<std::optional<std::pair<int, int>>(
                                              const BiteLeftovers&, const std::vector<uint8_t>&, int, int)>& find);
    /// How tall the piece of the photo is that is drawn at a point, or nearest it, as one of the doughnuts in a tray;
    /// 0 where there is none. With `pieceWidth` given, how wide it is too.
    float MeasurePieceHeight(Vector2 point, float* pieceWidth = nullptr);

private:
    std::vector<std::shared_ptr<Texture2D>> m_EatingBrushes;
    Ref<Crumbs> m_Crumbs;
    Ref<Gameplay::Drawing::CanvasEvaluation> m_Evaluation;
    std::vector<std::shared_ptr<AudioClip>> m_EatingSFX;
    /// Heard for a tap on the treat that bites nothing: on a spot already eaten, or in a hole it is drawn round.
    std::shared_ptr<AudioClip> m_EatenSpotSFX;
    Tween m_Wobble;
    /// Where the treat's canvas rests while it wobbles.
    std::optional<Vector3> m_WobbleRest;
    Ref<SceneObject> m_Remains;
    Tween m_RemainsWobble;
    /// The holes that the picture looked at is drawn all round, over the texels of its box.
    std::shared_ptr<const BiteLeftovers> m_HolesShape;
    std::vector<uint8_t> m_Holes;
    Ref<SceneObject> m_Eatable;
    /// How opaque the photo is where the dessert is drawn, and the canvas where a bite has been stamped.
    static constexpr float OPAQUE = 0.1f;
    static constexpr float EATEN = 0.5f;
    /// How opaque the canvas is where a bite shows nothing of the picture.
    static constexpr float EATEN_THROUGH_ALPHA = 0.98f;
    /// How far round its middle a finger covers, in world units: half a touch target.
    static constexpr float FINGER_REACH = 45;

    /// The bite's size as set, before it is fitted to the dessert.
    std::optional<float> m_BrushScale;
    std::shared_ptr<Texture2D> m_MeasuredPhoto;
    Vector2 m_PictureSize{0};

    std::vector<Bounds> m_Holders;
    std::shared_ptr<const HeldPartsMap> m_HeldParts;
    std::vector<std::shared_ptr<const HolderShape>> m_HolderShapes;
    std::shared_ptr<Texture2D> m_HolderPicture;
    std::shared_ptr<Texture2D> m_BareHolderPicture;
    std::shared_ptr<Texture2D> m_DecorationPicture;
    std::shared_ptr<Texture2D> m_BehindDecorations;
    /// Where the photo shows each decoration, where they are told apart; none where decorations that touch are one.
    std::shared_ptr<const HeldPartsMap> m_DecorationParts;
    bool m_StandsOnPlate = false;
    bool m_IsFlat = false;
    bool m_HasRings = false;
    float m_BitesAcross = 0;
    float m_PieceBitesAcross = 0;
    /// How far into a piece the top of what holds it up must reach to hold it.
    static constexpr float HOLDING_DEPTH = 12;
    /// How long the tip of what holds it up is, from there down, that holds up what lies nearest it.
    static constexpr float TIP_LENGTH = 48;
    /// The dessert's photo over the canvas's texels, inside the box around all of it that is looked at.
    struct Leftovers {
        std::shared_ptr<Texture2D> Photo;
        std::shared_ptr<RenderTexture> Canvas;
        Bounds Area;
        std::vector<Bounds> Holders;
        std::shared_ptr<const HeldPartsMap> HeldParts;
        std::vector<std::shared_ptr<const HolderShape>> HolderShapes;
        std::shared_ptr<Texture2D> HolderPicture;
        std::shared_ptr<Texture2D> BareHolderPicture;
        std::shared_ptr<Texture2D> DecorationPicture;
        std::shared_ptr<const HeldPartsMap> DecorationParts;
        bool StandsOnPlate = false;
        bool IsFlat = false;
        bool HasRings = false;
        glm::ivec2 From{0}, Size{0};
        /// Shared with a look under way, which reads it beside the frames.
        std::shared_ptr<const BiteLeftovers> Shape;
        /// The decorations over the same texels, if there are any.
        std::shared_ptr<const DecorationLeftovers> Decorations;
    };
    Leftovers m_Leftovers;
    /// Whether the photo bitten shows the treat behind a decoration that went, since the treat was last whole.
    bool m_IsBehindShown = false;
    /// The pieces of the photo as it was first given, and where its box lies on the canvas.
    std::shared_ptr<const BiteLeftovers> m_FirstShape;
    glm::ivec2 m_FirstFrom{0};
    /// A look at what hangs made beside the frames: the stamp of what it takes, over the box looked at, what it
    /// looked at and in which frame. It holds for the canvas only while nothing of that has changed.
    struct Look {
        std::future<std::vector<uint8_t>> Stamp;
        std::shared_ptr<const BiteLeftovers> Shape;
        int Paintings = 0;
        int Frame = 0;
        /// How many of the bites since the last look it looked at.
        size_t Bites = 0;
    };
    std::optional<Look> m_Look;
    /// The last frame in which the canvas was bitten, while no look has read it yet.
    std::optional<int> m_BittenFrame;
    /// The step of each frame that looks and takes, while there is something to look at or take.
    std::optional<int> m_LookStep;
    /// The step at the end of a frame that readies the photo for bites, until it has been given.
    std::optional<int> m_PrepareStep;
    /// Counts what has been painted on the canvas or cleared from it.
    int m_Paintings = 0;
    /// The texels of the canvas where a finger bit into a decoration since the treat was last whole: that decoration
    /// goes with the bite.
    std::vector<glm::ivec2> m_BittenDecorations;
    /// The texels of the canvas where a finger bit since what the last look found was taken: what goes is of the
    /// cupcakes there.
    std::vector<glm::ivec2> m_BitesSinceLook;
};

}
