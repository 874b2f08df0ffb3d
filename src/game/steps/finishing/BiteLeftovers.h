#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace Kelto::Baking {

/// What bites leave of a treat's picture that can no longer stay: the thin strips that they left beside their holes,
/// and every piece that nothing holds up any more. It works on a grid of texels of the bite canvas over the photo of
/// the treat, from the bottom left, row by row, each as wide and as high in the world as given.
class BiteLeftovers {
public:
    /// What holds the treat up once it is bitten.
    enum class eSupport : uint8_t {
        /// It stands on its own feet: on the foot of its picture, or apart over air as drawn, as a cherry on its
        /// stick; and a piece larger than a bite both ways stands as it is, as the cupcake behind an eaten one.
        OWN_FEET,
        /// A plate under it: only the foot of its picture, wider together than a sliver or than half the piece,
        /// holds a piece up, as the sponge under a figure on a cake; and what is left over a bite eaten down to the
        /// plate across a thin strip or more goes with it, across the whole of the bite, while it is less high than
        /// a bridge, as the icing and the fruit over a small square bitten at its foot: a cake stands round the bite.
        PLATE,
        /// Sticks inside it: each part of the picture is of the stick whose part the photo shows there, or else that
        /// it lies nearest, and only a piece of it reaching into its own stick, and at least half a bite wide, stays:
        /// the coat of a pop whose ball is eaten goes though it touches the pop beside it, and so does the top of a
        /// pop bitten through under it. What is left on a stick is no thin strip: a coat bitten round its stick
        /// stands on what is left of the stick. A pop whose stick runs out through its top, as a fruit pop's, stands
        /// on its foot instead: what is left of it stays only on what is left under it, not on the stick, and once
        /// the bites bare the stick from the top deeper than a bared depth, it is bitten off from its top down to the
        /// highest row that still holds on to the stick.
        HOLDERS,
        /// Cups drawn in its picture, standing in a tin, as the paper cups of cupcakes: what is left of a cup stays
        /// until it is bitten itself, and the rest of a piece stands only where it rests on what is left of a cup,
        /// across more than a sliver, as the frosting on its paper; a frosting wider than a bite and higher than half
        /// of one stands on what is left of its cup across a thin strip, as on a wall of it beside two bites.
        CUPS,
    };

    struct Shape {
        int Width = 0, Height = 0;
        /// Where the photo shows the treat.
        std::vector<uint8_t> Drawn;
        /// Where a stick that holds it up lies inside it, numbered from 1 for each stick, or where its cups show; 0
        /// elsewhere. Only read with `HOLDERS` and `CUPS`.
        std::vector<uint8_t> Held;
        /// Where the tip of each stick lies, numbered as in `Held`: what lies nearest the middle over it is what it
        /// holds up. The whole of `Held` when not given.
        std::vector<uint8_t> Tips;
        /// Where the photo shows what each stick holds up, numbered as in `Held`, as each pop of a bunch on a stick of
        /// its own: a part of the picture is of the stick whose part it shows, or lies nearest within the picture,
        /// rather than of the stick over whose tip it lies nearest. On a plate, where it shows each part that the treat
        /// is heaped of, numbered from 1, as each brownie and the scoop in a sundae's glass. In cups, where it shows
        /// each cup and what was laid on that cupcake, numbered from 1 by cup. Empty when not known.
        std::vector<uint8_t> HeldBy;
        /// Where the photo shows a decoration lying on the treat, as a fruit; empty when none is known.
        std::vector<uint8_t> OnTop;
        /// With `CUPS`, where the photo of the treat without those decorations shows its cups: each cup is one part
        /// of it, however fruit laid over it parts what shows of it, or joins it to the cup beside it. Empty when not
        /// known.
        std::vector<uint8_t> BareHeld;
        /// Where the treat lies behind its decorations, or shows without them; empty when not known.
        std::vector<uint8_t> Behind;
        float TexelWidth = 1, TexelHeight = 1;
        eSupport Support = eSupport::OWN_FEET;
        /// On its own feet, whether the treat lies flat and is seen from above, as a tart: every piece of it rests
        /// where it lies, but the posts, the crumbs and the points that the bites leave of it beside their holes go,
        /// as on a plate.
        bool IsFlat = false;
        /// On its own feet, whether its pieces drawn round a hole are rings, as the doughnuts of a tray: what the bites
        /// leave of a ring lies where it lay, and of its band only what a bite shaved thin goes as a thin strip.
        bool HasRings = false;
    };

    /// The widest strip left beside a hole that goes with it, in world units, when it reaches along the hole farther
    /// than that; a speck goes once a hole comes as near. A bite narrower than two of them takes a strip up to half
    /// its width, so that a mouthful of a small treat leaves it standing round the hole.
    static constexpr float THIN = 32;
    /// The widest seam of blank photo that still joins two parts of the picture, in world units: one layer on another
    /// stands across it, a cherry on its stick high over a cake does not.
    static constexpr float SEAM = 24;
    /// The width of the feet on a plate that holds any piece up, together, in world units.
    static constexpr float SLIVER = 48;
    /// A piece no larger than this, in square world units, is a speck and goes wherever it lies.
    static constexpr float SPECK = 64;
    /// How high what is left over a bite eaten down to the plate must stand to stay, in world units: the top of a
    /// cake over a bite at its foot does, the icing of a small square over one does not.
    static constexpr float BRIDGE = 64;
    /// How large a piece left alone on a plate beside a hole may be and still go with the bite, in bites' boxes: a
    /// round bite covers about four fifths of its box, so this is about half a mouthful.
    static constexpr float CRUMB = 0.4f;
    /// How large the narrower side that a bite down through a small square parts from the rest may be, in bites'
    /// boxes, and still go with the bite: with the round bite's hole, about four fifths of its box, the tap takes no
    /// more than a mouthful and a half. A larger side stands to be bitten next.
    static constexpr float PARTED_SIDE = 1.5f - std::numbers::pi_v<float> / 4;
    /// How wide, up to half a bite, the body of what is left on a plate is all round, in world units: what stands
    /// narrower than that, farther than a thin strip from it, is a post.
    static constexpr float POST = 48;
    /// How far what is left over a hole may jut from what stands on the plate under it, in world units.
    static constexpr float OVERHANG = 16;
    /// How high what is left over such a bite must stand to stay where the treat is left on both sides of the bite,
    /// which it would span as an arch: the top of a cake over a bite into its foot does, a large crispy square's over
    /// one does not. A ledge beside a bite at the treat's side needs only a bridge.
    static constexpr float ARCH = 2 * BRIDGE;
    /// How wide a part of a cake that the bites leave standing up between them may be, in bites, and how many times
    /// as high over them as it is wide it may stand, before it is a slab that is bitten down to that height.
    static constexpr float SLAB_WIDTH = 1.25f;
    static constexpr float SLAB_RISE = 1.25f;
    /// How high over a flat treat's front edge, as a share of the treat's depth as drawn, on the whole, what is left of
    /// it along that edge, and only that, may stand and still go with the bite that ate what stood behind it: the
    /// front wall of a tart's crust with a sliver of the cream over it, not a piece of the tart.
    static constexpr float FRONT_STRIP = 1.0f / 3;
    /// How wide a piece that a stick holds up must be, in bites.
    static constexpr float HELD_WIDTH = 0.5f;
    /// The widest a stick is, in world units, that holds up what is left on it however thin, as a pop's: a core as
    /// wide as an apple's holds a strip left over it no more than a plate does.
    static constexpr float STICK_WIDTH = 64;
    /// How wide all round, in world units, what the bites left of a treat in a cup must be somewhere to stand on the
    /// cup: a horn of frosting left on the cup's rim, or an arch of it over the bitten cup, is narrower.
    static constexpr float STRAND = 40;
    /// The widest soft outline of a cup's picture, in world units, that the photo of the cups alone leaves out beside
    /// them: it is of the cup, and joins nothing drawn over the cup's foot to the cup or to what stands on it.
    static constexpr float CUP_OUTLINE = 8;
    /// How far over the tip of a stick the middle of what it holds up lies, in world units, as a pop's.
    static constexpr float HELD_REACH = 40;
    /// How wide, in bites, the round is that the corners left beside the bites round a core as wide as an apple's
    /// round off along.
    static constexpr float CORNER = 0.5f;
    /// How many times more what a core as wide as an apple's holds up, or a heap in a glass, is looked at, as what went
    /// with a bite leaves it.
    static constexpr int MORE_LOOKS = 3;
    /// How far apart, in bites, the bites lie along the new top of a pop bitten off down its bared stick.
    static constexpr float SIDE_BITES = 0.75f;
    /// How far under the top of a cupcake's frosting, in bites, a finger on its face bites nudged toward the top: the
    /// frosting is less high than that, and a bite in its face would leave a ring of it round a hole.
    static constexpr float FROSTING_DEPTH = 2;
    /// How deep, in bites, a stick that runs out through the top of its pop must be bared from there down before what
    /// stands beside it goes: a bite into the top round the stick leaves the shoulders of the pop on both sides of it.
    static constexpr float BARED_DEPTH = 0.75f;
    /// How deep, in world units, the rows that keep half a pop's stick or more must run together to hold on to it.
    static constexpr float HOLDING_RUN = 8;
    /// How deep a stick whose tip is hidden reaches into its own part over it, in world units.
    static constexpr float HIDDEN_TIP_DEPTH = 12;
    /// How thick, as a share of a ring's band, what the bites leave of the ring beside them must
    /// be to stay: what is as thick as the band, as an end of a doughnut beside a bite, is a piece of the ring, and the
    /// crescent that a bite shaves off its side is a sliver.
    static constexpr float RING_SLIVER = 0.6f;
    /// How thick, as a share of a ring's band, what a bite leaves of the band beside it is sure to stay. The texels
    /// draw the band's edge finely where this share of the band is four of them or more.
    static constexpr float RING_REACH = 0.75f;

    /// How tall a bite of a ring is at most, as a share of its band: a little taller than the band, so that it bites
    /// through it and what it leaves of the band on either side of it ends in the bite's round edge, where a round bite
    /// as wide as two bands would cut it nearly straight across.
    static constexpr float RING_BITE = 1.1f;

    explicit BiteLeftovers(Shape shape);

    const Shape& GetShape() const { return m_Shape; }
    /// How thick the bands of the rings are, in world units; 0 without rings.
    float GetRingBand() const { return m_IsRing.empty() ? 0 : m_RingBand; }

    /// On sticks that each hold up a part of their own, as the pops of a bunch, the stick whose part each texel of the
    /// picture is of, numbered as in `Held`: where two parts overlap, the one drawn in front. Empty otherwise.
    std::vector<uint8_t> FindPartsOfTexels() const;

    /// The texels that must go, given those already eaten; the bite's size decides what stands on its own.
    std::vector<uint8_t> FindWhatGoes(const std::vector<uint8_t>& eaten, float biteWidth, float biteHeight) const;

    /// Of a small square on a plate, where a finger on the floor of an opening that the bites made from its top bites
    /// instead, while the square stands on either side of it higher than half a bite over that floor and a bite there
    /// would reach the plate: the top of the narrower side, next to the opening, as a child bites what stands up, not
    /// the plate under it. Else none, and the bite is where the finger is.
    /// In cups, where a finger on the face of a cupcake's frosting bites instead: nudged by less than half a bite
    /// toward the top of the frosting over it, up to where three quarters of the mouthful lie in the frosting; and
    /// where one on its paper cup does, nudged toward the side of the cup, leaving no thin wall of paper beside it.
    /// Lying flat, where a finger near the treat's edge bites instead, while a bite at the finger would leave a strip
    /// thinner than a thin strip between its round edge and that edge, or an earlier bite: the bite goes out over it,
    /// the nearest way of the four, by the strip's width and a quarter of itself, less than half of itself in all, so
    /// that its round edge cuts the crust of a tart round, where the strip would go with it cut straight across.
    std::optional<std::pair<int, int>> FindSideToBite(const std::vector<uint8_t>& eaten, int x, int y, float biteWidth,
                                                      float biteHeight) const;

    /// Of a ring, where a bite at a texel would leave a sliver of the band between its round edge and an edge of what
    /// is left, the outside of the ring, its hole or an earlier bite: the texel to bite at instead, each way across
    /// and up, the bite going through the middle of a band thinner than itself, or else out over the nearer edge by a
    /// quarter of itself, so that what it leaves of the band on each side ends in its round edge or is sure to stay.
    /// Else none.
    std::optional<std::pair<int, int>> FindMouthfulOfRing(const std::vector<uint8_t>& eaten, int x, int y,
                                                          float biteWidth, float biteHeight) const;

    /// How tall, in world units, the piece of the picture is that is drawn at a texel, or nearest it within a seam,
    /// as first drawn: each of the doughnuts of a tray, or two squares whose corners meet, or in cups each cupcake of
    /// the tin, whose frostings touch; 0 where there is none. On a plate, the decorations lying on the treat are no
    /// part of it. With `pieceWidth` given, how wide that piece is too, outside cups.
    float FindPieceHeight(int x, int y, float* pieceWidth = nullptr) const;
    /// In cups, which cup a texel of the picture is of, numbered from 1; 0 where none is, or without cups.
    int FindCupOf(int x, int y) const;

private:
    /// Parts the picture into its pieces, each of texels drawn touching, and measures them.
    void FindPieces();
    /// Finds the soft outline beside each cup, along its rows.
    void FindCupOutlines();
    /// Finds which cup each texel of the picture is of.
    void FindCupsOfTexels();
    /// Whether a stick as thin as a pop's runs out through the top of its pop, as a fruit pop's standing on its plate:
    /// the pop stands on its foot, and the stick holds up nothing of it, so that what is left over a band bitten
    /// through under it goes with the bite, not stand on the stick over nothing.
    bool IsStandingOnItsFoot() const {
        return std::ranges::any_of(m_StickTops, [](int top) { return top >= 0; });
    }
    /// In a glass heaped of parts, where a finger at the foot of a heaped part, as the scoop on a brownie, bites
    /// instead, as `FindSideToBite` tells.
    std::optional<std::pair<int, int>> FindFootOfHeapToBite(const std::vector<uint8_t>& eaten, int x, int y,
                                                            float biteWidth, float biteHeight) const;
    /// In cups, where a finger on the face of the frosting, or on a paper cup, bites instead, as `FindSideToBite`
    /// tells.
    std::optional<std::pair<int, int>> FindSpotOfCupcakeToBite(const std::vector<uint8_t>& eaten, int x, int y,
                                                               float biteWidth, float biteHeight) const;
    /// In cups, where a finger on the paper of a cup, as numbered, bites instead: nudged by less than half a bite
    /// toward the nearer side of the cup, and down toward its foot, where a bite at the finger would leave a wall or a
    /// strip of paper beside it thinner than a thin strip, so that the cupcake stands on what is left of its cup, not
    /// on two legs or round a hole.
    std::optional<std::pair<int, int>> FindSideOfCupToBite(const std::vector<uint8_t>& eaten, int x, int y, int cup,
                                                           float biteWidth, float biteHeight) const;
    /// Lying flat, where a finger near the treat's edge bites instead, as `FindSideToBite` tells.
    std::optional<std::pair<int, int>> FindEdgeToBite(const std::vector<uint8_t>& eaten, int x, int y, float biteWidth,
                                                      float biteHeight) const;
    /// In cups, what a bite into the face of the frosting, with the cupcake all round it, takes over it up to the top
    /// where the frosting there is less high than the bite: a mouthful of a cupcake leaves a notch in its top, not a
    /// round hole through it with a ring of frosting round the hole.
    std::vector<uint8_t> OpenBitesIntoFrosting(const std::vector<uint8_t>& eaten) const;
    /// Round a core as wide as an apple's, what a bite into the face of the apple, with the apple all round it, takes
    /// beside it out to the nearer side, as bites side by side along its middle, or up to the apple's top where that is
    /// nearer still: a mouthful of an apple leaves a bite in its side or its top, not a ring of apple round a hole.
    std::vector<uint8_t> OpenBitesIntoTheApple(const std::vector<uint8_t>& eaten, float biteWidth) const;
    /// The texels of a picture that it draws thin all round, as a ring.
    std::vector<uint8_t> FindDrawnThin(const std::vector<uint8_t>& drawn) const;
    /// On its own feet, finds the pieces of the picture drawn round a hole, as the doughnuts of a tray, and how thick
    /// their bands are.
    void FindRings();
    /// On sticks, takes from what stands of the pieces that bites reached, each as numbered in `pieceOf`, what hangs
    /// from the stick by what is narrower than half a bite, farther than a thin strip: a neck, or a horn; and the whole
    /// of a piece that is nowhere as wide as that all round.
    void DropWhatHangsFromTheStick(std::vector<uint8_t>& goes, const std::vector<int>& pieceOf,
                                   const std::vector<uint8_t>& isBitten, float biteWidth,
                                   const std::vector<uint8_t>& held) const;
    /// In a glass heaped of parts, counts as wide the feet that a heaped part stands on, however thin, on what is left
    /// of a part under it: the scoop stands on two short legs beside a bite into its foot.
    void KeepTheFeetOfTheHeap(std::vector<uint8_t>& wide, const std::vector<uint8_t>& left, float biteHeight) const;
    /// Round a core as wide as an apple's, takes what the bites left of the apple as a point where their edges meet its
    /// side, narrower than a round of a corner's width, where the apple as drawn is no narrower.
    void RoundTheCornersOfTheBites(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                                   const std::vector<uint8_t>& held, float biteWidth) const;
    /// Whether the columns where a piece rests, sorted or not, make two legs of it, as wide as half a thin strip each,
    /// one on each side of the middle column, given twice over.
    bool IsOnTwoLegs(std::vector<int> columns, int twiceMiddle) const;
    /// What goes of what the bites left, looked at once: what that takes may leave more that no longer stands.
    std::vector<uint8_t> FindWhatGoesOnce(const std::vector<uint8_t>& eaten, float biteWidth, float biteHeight) const;
    /// The same, with what each stick holds as given.
    std::vector<uint8_t> FindWhatGoes(const std::vector<uint8_t>& eaten, float biteWidth, float biteHeight,
                                      const std::vector<uint8_t>& held) const;
    /// How wide each stick of `held` is, in world units, across its widest row, by its number.
    std::vector<float> FindStickWidths(const std::vector<uint8_t>& held) const;
    /// Which stick holds up each texel, as first drawn: the one whose part it shows, or else the one over whose tip
    /// it lies nearest.
    void FindNearestHolders();
    /// Gives each texel of the picture where the photo shows a part, as numbered in `HeldBy`, that part, and each other
    /// texel of it, as the soft edges between the parts, the part drawn nearest it.
    void SpreadPartsOverTheirEdges(std::vector<uint8_t>& partOf) const;
    /// Where the photo shows the tip of a stick hidden behind another stick's part, as the back pop's behind the two
    /// in front, runs the stick on up into the nearest of its own part over it, as deep as it reaches into a pop.
    void RunHiddenTipsIntoTheirParts();
    /// Finds, for each stick as thin as a pop's that runs out through the top of its pop, the highest row where the pop
    /// as drawn holds on to it; -1 for any other stick.
    void FindSticksOutOfTheTop();
    /// The highest row where `kept` holds on to `stick` across half its width or more, down a run of such rows a few
    /// deep; without such a run the highest such row, or -1.
    int FindHighestHoldingRow(const std::vector<uint8_t>& kept, const std::vector<uint8_t>& held, uint8_t stick,
                              float stickWidth) const;
    /// On a stick that runs out through the top of its pop, takes what is left of the pop above the highest row that
    /// still holds on to the stick, once the bites have bared the stick from the top down to it, deeper than a bared
    /// depth: the sides left beside bites down the stick stand against nothing.
    void DropWhatStandsBesideTheBaredStick(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                                           const std::vector<uint8_t>& held, const std::vector<float>& stickWidths,
                                           float biteWidth, float biteHeight) const;
    /// On a plate heaped of parts, takes what the bites left of a part too thin to stand beside a hole, where the part
    /// was drawn wider, however wide the part behind it makes what is left there.
    void DropSliversOfParts(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth) const;
    /// On a plate heaped of parts, finds the parts that lie on the glass, as drawn the lowest of the picture in a
    /// quarter of their columns or more, given the lowest row drawn in each column: the brownies, not the scoop
    /// heaped on them.
    void FindPartsOnTheGlass(const std::vector<int>& lowest);
    /// On a plate heaped of parts, gives each decoration lying on the heap, where it hides the parts under it, the
    /// heaped part that it touches, as a fruit on the scoop: it goes with the scoop, not cut apart with the brownie
    /// under its foot.
    void LayDecorationsOnTheHeap();
    /// Whether two texels are of the same part of a treat heaped of parts, as a brownie and the scoop in a glass; any
    /// two are of one treat not so heaped.
    bool IsOfOnePart(size_t one, size_t other) const {
        return m_PartOf.size() != m_Shape.Drawn.size() || m_PartOf[one] == m_PartOf[other];
    }
    /// On a plate, takes what is left over a hole that is held on one side only, as a ledge, or is too thin to stand
    /// as a bridge, but for what juts from what stands under it no farther than an overhang.
    void DropWhatHangsOverHoles(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth) const;
    /// On a plate, takes what is left of a small square over a notch that the bites opened from its top, or over the
    /// gap down to the plate that parts it, in the columns of the notch: the lips over the round of a bite under a
    /// narrower opening, as a keyhole's.
    void DropLipsOverNotches(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left) const;
    /// On a plate, rounds off the top corners of the walls beside each opening that the bites made from the top, as a
    /// bite's edge: a wall narrower than a bite keeps a round top.
    void RoundTheOpenings(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth) const;
    /// On a plate, bites down what the bites left of a cake standing up beside them as a slab; answers whether it did.
    bool CutSlabsDown(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth) const;
    /// On a plate, or lying flat, takes what the bites left standing narrower than a post, farther than a thin strip
    /// from the body of what is left.
    void DropPosts(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth) const;
    /// On a plate, or lying flat, takes what the bites left too thin to stand up beside a hole as a point or a flag,
    /// with nothing of the treat over it; with `partOf` given, as the pop of each texel of a bunch, what each part
    /// left, by its own width alone.
    void DropPoints(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth,
                    const std::vector<uint8_t>& partOf = {}) const;
    /// Lying flat, takes the peak that two bites leave standing up between them on what is left, narrower than a thin
    /// strip from its tip down and no higher than half a bite or a post's width, with nothing of the treat over it, and
    /// rounds off the corners of the end that it leaves.
    void DropPeaks(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth) const;
    /// Lying flat, takes round each cut where one of the strips thinner than `thin` that go between a hole and the
    /// treat's edge, each of its texels, meets what stays, as far as the cut is long and at most half a bite: what
    /// stays keeps a bite's round edge there.
    void BiteStripsOffRound(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                            const std::vector<std::vector<size_t>>& strips, float thin, float biteWidth,
                            float biteHeight) const;
    /// Lying flat, rounds off the corner of what stays where what went with a bite, not the bite itself, cut it
    /// straight across from the bite out to the treat's edge: a round as large as a bite, through the cut's end at the
    /// bite, takes the corner off out along the edge, so that the crust beside the notch ends in a bite's round edge.
    void RoundTheCutEnds(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                         const std::vector<uint8_t>& eaten, float biteWidth, float biteHeight) const;
    /// Lying flat, takes all that is left once it lies only along the treat's front edge, low over it, as the front
    /// wall of a tart's crust with a sliver of the cream over it.
    void TakeTheLastOfTheFront(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left) const;
    /// On a plate, or lying flat, takes a piece left beside a hole that is too thin or too small to stand alone.
    void DropCrumbs(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth,
                    float biteHeight) const;
    /// On a plate, how wide the piece of the picture is, as first drawn, that these texels lie on, and its number,
    /// where it is a small square, less high than an arch; 0 and -1 elsewhere.
    std::pair<float, int> FindSmallSquare(const std::vector<size_t>& members) const;
    /// On a plate, whether the piece of the picture, as first drawn, that a texel lies on is a tall cake, as high as an
    /// arch or higher, and no heap of parts in a glass: a layer cake, not a crispy square.
    bool IsTallCake(size_t index) const;
    /// The texels of `left` that a round `thin` across, lying wholly on `left`, covers; off the grid is not `left`
    /// unless `isOffGridLeft`.
    std::vector<uint8_t> FindWide(const std::vector<uint8_t>& left, float thin, bool isOffGridLeft = false) const;
    /// The same for each part of `left` alone, as numbered in `partOf`, as each pop of a bunch: the part beside it
    /// makes it no wider. All of `left` as one when `partOf` is empty.
    std::vector<uint8_t> FindWideOfEachPart(const std::vector<uint8_t>& left, float thin,
                                            const std::vector<uint8_t>& partOf) const;

    /// Where, over each column, the treat's picture is lowest; -1 for a column with none.
    std::vector<int> m_Bottom;
    /// How many rows the treat's picture spans, from its lowest to its highest.
    int m_Height = 0;
    /// Which piece of the picture each texel shows, or -1, and how tall each piece is.
    std::vector<int> m_PieceOf;
    std::vector<float> m_PieceHeights;
    std::vector<float> m_PieceWidths;
    /// On a plate, which piece of the treat without the decorations lying on it each texel shows, or -1, and how
    /// tall each is; empty without decorations.
    std::vector<int> m_BarePieceOf;
    std::vector<float> m_BarePieceHeights, m_BarePieceWidths;
    /// For each texel of a piece drawn apart over another in its column, more than a seam above it, the row of that
    /// piece's own foot there; -1 elsewhere.
    std::vector<int> m_ApartFoot;
    /// The texels of a part of the picture that it draws thin all round, as a ring, before any bite.
    std::vector<uint8_t> m_IsDrawnThin;
    /// On its own feet, which pieces of the picture are drawn round a hole, as the doughnuts of a tray, by the piece's
    /// number; empty where none is. And how thick their bands are, in world units.
    std::vector<uint8_t> m_IsRing;
    float m_RingBand = 0;
    /// In cups, the soft outline beside each cup that its photo leaves out, between the cup and the blank beside it;
    /// empty without cups.
    std::vector<uint8_t> m_IsCupOutline;
    /// In cups, which cup each texel of the picture is of, numbered from 1: the one it stands over, or else that of
    /// the part beside it; empty without cups.
    std::vector<int> m_CupOf;
    /// In cups, how tall each cupcake stands, in world units, by its cup's number.
    std::vector<float> m_CupHeights;
    /// With sticks, the stick that holds up each texel, as numbered in `Held`; empty without.
    std::vector<uint8_t> m_NearestHolder;
    /// On a plate heaped of parts, the part that each texel of the picture is of, as numbered in `HeldBy`; empty
    /// without.
    std::vector<uint8_t> m_PartOf;
    /// Of those parts, by their number, whether each lies on the glass.
    std::vector<uint8_t> m_IsPartOnTheGlass;
    /// Where a stick's hidden tip is run up into its own part: the texels of another part that it runs through, and
    /// those of its own that it holds by that.
    struct Bridge {
        std::vector<size_t> Through, Holds;
    };
    std::vector<Bridge> m_Bridges;
    /// For each stick that runs out through the top of its pop, by its number, the highest row where the pop as drawn
    /// holds on to it; -1 for the others.
    std::vector<int> m_StickTops;
    /// The middle column of each of those sticks.
    std::vector<float> m_StickMiddles;
    Shape m_Shape;
};

}
