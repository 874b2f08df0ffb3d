#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/desserts/Dessert.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/cards/FinalStepView.h"
#include "game/recipe/steps/SmallStepViews.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/finishing/SprinklesStepView.h"
#include "play/DrawnPlacement.h"
#include "play/RecipePlayer.h"
#include "play/TouchAnswers.h"
#include "play/TreatPieces.h"
#include "support/Drawn.h"
#include "support/MenuDesserts.h"
#include "support/Pictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// How long a child looks for a hand before it tries something else, and how long it keeps at a step.
constexpr float HINT_WAIT = 8;
constexpr float STEP_PATIENCE = 90;
/// A child who does nothing at the start of a step sees its hand within this many seconds.
constexpr float FIRST_HAND_WAIT = 5;
/// A hand that travels less than this taps.
constexpr float TAP_SPAN = 30;
/// A hand that never stops is followed this long.
constexpr float LONGEST_SHOWING = 7;
/// A hand pressed down longer than this, in seconds, shows a finger held down rather than a tap: a tapping hand
/// stays down about a third of a second, and the big freezer's holds its button about a second.
constexpr float LONG_PRESS = 0.6f;
/// How many times over a child stirs the way the hand stirred.
constexpr int STIR_PASSES = 6;

/// Where a hint hand is drawn now, if one is: the fingertip of the first hint that shows a hand on screen, or else
/// the first picture that a hint shows, as a ring or an arrow.
std::optional<Vector2> FindDrawnHand() {
    const auto handOf = [](const Engine::Component& hint) -> std::optional<Vector2> {
        std::optional<Vector2> picture;
        for (const Ref<Engine::Renderer>& renderer : hint.GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawn(*renderer)) {
                const Vector2 point(renderer->GetObject().GetPosition());
                if (!IsOnScreen(point)) continue;
                if (renderer->GetObject().GetName() == "Finger") return point;
                if (!picture) picture = point;
            }
        return picture;
    };
    for (const Ref<HintAnimation>& hint : Engine::FindComponents<HintAnimation>())
        if (const auto hand = handOf(*hint)) return hand;
    for (const Ref<DoughvaleTiltHint>& hint : Engine::FindComponents<DoughvaleTiltHint>())
        if (const auto hand = handOf(*hint)) return hand;
    return std::nullopt;
}

/// Whether a hand's finger picture is one drawn down: pressing, with the rays of a tap or a hold, or dragging.
bool IsFingerDown(const std::string& picture) { return picture == "HandPressed" || picture == "HandDown"; }

/// Whether a hint hand is drawn pressed down now: its finger shows a pressed picture.
bool IsDrawnHandPressed() {
    for (const Ref<HintAnimation>& hint : Engine::FindComponents<HintAnimation>())
        for (const Ref<Kelto::Sprites::KeltoSprite>& sprite :
             hint->GetComponentsInChildren<Kelto::Sprites::KeltoSprite>()) {
            const Ref<Engine::Renderer> renderer = sprite->GetObject().GetComponent<Engine::Renderer>();
            if (renderer && IsDrawn(*renderer) && IsFingerDown(sprite->GetCurrentSprite())) return true;
        }
    return false;
}

/// Whether a hint hand is drawn with the marks of a tap now: a ring round its finger, or the rays of a press.
bool IsDrawnHandRinging() {
    for (const Ref<HintAnimation>& hint : Engine::FindComponents<HintAnimation>()) {
        bool finger = false, ring = false;
        for (const Ref<Kelto::Sprites::KeltoSprite>& sprite :
             hint->GetComponentsInChildren<Kelto::Sprites::KeltoSprite>()) {
            const Ref<Engine::Renderer> renderer = sprite->GetObject().GetComponent<Engine::Renderer>();
            if (!renderer || !IsDrawn(*renderer)) continue;
            finger = finger || sprite->GetObject().GetName() == "Finger";
            ring = ring || sprite->GetCurrentSprite() == "TapRing" || sprite->GetCurrentSprite() == "HandPressed";
        }
        if (finger && ring) return true;
    }
    return false;
}

/// The middle of the smallest picture drawn at a point, leaving out the backgrounds that fill the screen.
std::optional<Vector2> FindPictureAt(Vector2 point) {
    std::optional<Vector2> found;
    float smallest = ROOM_AREA;
    for (const Ref<Engine::Renderer>& renderer : Engine::FindComponents<Engine::Renderer>()) {
        if (!IsDrawn(*renderer)) continue;
        const Engine::Bounds bounds = renderer->GetBounds();
        const Vector2 min(bounds.GetMin()), max(bounds.GetMax());
        const float area = (max.x - min.x) * (max.y - min.y);
        if (point.x < min.x || point.x > max.x || point.y < min.y || point.y > max.y || area <= 0 || area >= smallest)
            continue;
        smallest = area;
        found = Vector2(bounds.Center);
    }
    return found;
}

/// The drawn pictures of the items that are set out on the counter.
std::vector<Engine::Bounds> FindDrawnItems() {
    std::vector<Engine::Bounds> found;
    for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>())
        if (item->GetItemState() == RecipeItem::eItemState::DISPLAYED) {
            const Engine::Bounds bounds = GetDrawnBounds(item->GetObject(), eDrawnParts::OwnPicture);
            if (bounds.Size.x > 0 && bounds.Size.y > 0) found.push_back(bounds);
        }
    return found;
}

/// What the items set out on the counter draw, part by part: a copy that changes nothing of it did nothing.
std::vector<Engine::Bounds> PictureOfItems() {
    std::vector<Engine::Bounds> parts;
    for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>())
        if (item->GetItemState() == RecipeItem::eItemState::DISPLAYED)
            for (const Ref<Engine::Renderer>& renderer : item->GetComponentsInChildren<Engine::Renderer>())
                if (IsDrawnPartOf(*renderer, item->GetObject())) parts.push_back(renderer->GetBounds());
    return parts;
}

bool HasChanged(const std::vector<Engine::Bounds>& before, const std::vector<Engine::Bounds>& now) {
    constexpr float MOVED = 3;
    return before.size() != now.size() ||
           !std::ranges::equal(before, now, [](const Engine::Bounds& was, const Engine::Bounds& is) {
               return glm::distance(was.Center, is.Center) < MOVED && glm::distance(was.Size, is.Size) < MOVED;
           });
}

/// A gesture that a hand showed: the places it was drawn at, frame by frame.
struct Gesture {
    std::vector<Vector2> Points;
    /// The longest time the hand stayed pressed down, in seconds.
    float LongestPress = 0;
    /// How long the hand stayed pressed down without moving where it ended, in seconds.
    float EndHold = 0;
    /// Whether the hand showed a tap's marks, its ring or its rays, before it moved off.
    bool RangBeforeMoving = false;

    bool IsTap() const {
        return std::ranges::all_of(Points,
                                   [&](Vector2 point) { return glm::distance(point, Points.front()) < TAP_SPAN; });
    }
    /// A hand that goes round and round, as in stirring, travels much further than from its start to its end.
    bool IsRound() const {
        float travelled = 0;
        for (size_t index = 1; index < Points.size(); ++index)
            travelled += glm::distance(Points[index - 1], Points[index]);
        return travelled > 3 * glm::distance(Points.front(), Points.back()) + 2 * TAP_SPAN;
    }
    Vector2 GetMiddle() const {
        Vector2 sum{0, 0};
        for (const Vector2& point : Points)
            sum += point;
        return sum / static_cast<float>(Points.size());
    }
    bool IsLike(const Gesture& other) const {
        return !other.Points.empty() && glm::distance(Points.front(), other.Points.front()) < TAP_SPAN &&
               glm::distance(Points.back(), other.Points.back()) < TAP_SPAN;
    }
};

/// The desserts whose flat dish is set down on the counter below the wall on every screen; the others' dishes still
/// lie over it on some screens, as the crispy squares' tray while iced and the cakes' plates once eaten.
const std::set<std::string> SET_DOWN_BELOW_THE_WALL = {"PometteTarvelle2"};

/// What the child needed beyond the hand, by dessert and step, for the report at the end of the run.
std::map<std::string, std::vector<std::string>>& GetBeyondHints() {
    static std::map<std::string, std::vector<std::string>> found;
    return found;
}

/// A child who cannot read and does not know the game: on every step it watches for the hand that shows what to
/// do and copies its gesture, taps the next button once it shows, and, when copying the hand changes nothing, drags
/// the picture under the hand's start to the middle of the picture under its end, or taps the middle of the picture
/// under it. It reads no colliders, drop zones or step state; only what is drawn. What it needed beyond the hand is
/// printed at the end of the run.
class ChildPlayer : public RecipePlayer {
public:
    explicit ChildPlayer(std::string recipe, bool lastTools = false)
        : RecipePlayer(std::move(recipe), false), m_LastTools(lastTools) {
        if (lastTools) ChooseLastAppliances();
    }

protected:
    std::set<std::string> m_HandShots;
    std::set<std::string> m_HandFaults;
    std::string m_Step;
    bool m_LastTools;
    /// Whether the child has not yet looked for a hand on this step: the first look starts from a child doing nothing.
    bool m_FirstLook = false;

    /// Every press on something that takes it is heard at once.
    TouchAnswers m_Answers;

    void StepFrame(float delta) override {
        RecipePlayer::StepFrame(delta);
        for (const std::string& silence : m_Answers.AfterFrame(GetViewKey() + (m_Step.empty() ? "" : ", " + m_Step)))
            ADD_FAILURE() << silence;
        // A pour runs on by itself after the touch that set it off, as a jug's drops do after its button.
        for (const std::string& fault : FindDropsOverLids())
            if (m_HandFaults.insert(m_Step + ": " + fault).second) ADD_FAILURE() << m_Step << ", pour: " << fault;
        // What glides over its bowl and waits there is seen in front of the counter, hand or no hand.
        // Each item's fault is told once a step, however it moves: each fault begins with the item's path.
        for (const std::string& fault : FindWaitingItemsOverWall())
            if (m_HandFaults.insert(m_Step + ": " + fault.substr(0, fault.find(' '))).second)
                ADD_FAILURE() << m_Step << ", waiting: " << fault;
        // What a hand carries goes down into its bowl, and over what stands in its way.
        for (const std::string& fault : FindCarriedItemsInFront())
            if (m_HandFaults.insert(m_Step + ": " + fault).second) ADD_FAILURE() << m_Step << ", carried: " << fault;
    }

    std::string GetShotFolder() const override {
        return GetRecipe() + (m_LastTools ? "-last-appliances" : "") + "-child";
    }

    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        m_Step = name;
        m_FirstLook = !view.As<FinalStepView>();
        if (const Ref<DrinkStepView> drinking = view.As<DrinkStepView>()) return DrinkAsAChild(drinking, name);
        if (const Ref<EatStepView> eating = view.As<EatStepView>()) return EatAsAChild(eating, name);
        if (const Ref<PayoffStepView> payoff = view.As<PayoffStepView>()) TapShownDessert(payoff, name);
        const bool sprinkled = view.As<DoughvaleSprinklesStepView>() && SprinkleAsAChild(view, name);
        // The card comes in behind the opening mask: its picture is taken once it shows whole.
        if (view.As<FinalStepView>()) {
            StepSeconds(1.5f);
            if (!view) return;
            Shot(name, "2-middle");
            return TapCardCheck(view, name);
        }
        const float giveUp = Engine::Time::Now() + STEP_PATIENCE;
        Gesture last;
        std::vector<Engine::Bounds> before;
        int repeats = 0;
        bool tookMiddleShot = false;
        // The glowing arrow is for going on once the hand has been followed: a child follows the hand first, and
        // takes the arrow once it has done what the hand showed, or when no hand comes. The dessert shown off has
        // no hand, and the sprinkles' rub is copied above.
        bool followed = sprinkled || view.As<PayoffStepView>();
        CheckPlacement(name, "start");
        while (view && !HasFatalFailure() && Engine::Time::Now() < giveUp) {
            if (followed && TapNextButton(view, name)) return;
            // An arrow that glows before anything was shown is the step's own way on, what it offers being there
            // to choose from: a child looks a short while for a hand, then goes on by the arrow.
            const bool arrowFirst = !followed && IsNextButtonShown(view);
            const Gesture shown = WatchHand(view, name, !followed, arrowFirst ? FIRST_HAND_WAIT : HINT_WAIT);
            if (!view) return;
            // What the child looks over for what to take, as a tray that has opened.
            CheckTrays(name);
            if (shown.Points.empty()) {
                if (arrowFirst)
                    Note(name, "the arrow glowed from the start and no hand came: took the arrow");
                else if (!followed && IsNextButtonShown(view))
                    Note(name, "no hand came in 8 s: took the glowing arrow");
                if (TapNextButton(view, name)) return;
                Note(name,
                     "no hand showed for 8 s: put each item it saw into the largest and tapped the drawn buttons");
                PutItemsIntoLargest(view);
                if (view) TapDrawnButtons(view);
                continue;
            }
            // A ring round the finger, or rays round its tip, are a tap's marks: a hand that shows them on an item
            // and then carries it off reads as a tap on the item.
            if (!shown.IsTap() && shown.RangBeforeMoving && m_HandFaults.insert(name + ": rang").second)
                ADD_FAILURE() << name << ", hand: it showed a tap before it moved off";
            // The same hand again after a copy that changed nothing drawn: the copy did nothing. A hand that comes
            // back after the picture changed shows the next thing to do, as each cup that a pour fills.
            repeats = shown.IsLike(last) && !HasChanged(before, PictureOfItems()) ? repeats + 1 : 0;
            last = shown;
            before = PictureOfItems();
            // The same hand again and again: the copy did nothing, and the child tries the pictures themselves.
            const int attempt = shown.IsRound() ? 0 : repeats % 4;
            if (attempt == 2) {
                Note(name, shown.IsTap() ? "the hand's tap did nothing: tapped the middle of the picture under it"
                                         : "the hand's drag did nothing: dragged picture middle to picture middle");
                CopyPictures(shown);
            } else if (attempt == 3) {
                Note(name, "the hand did nothing: put each item it saw into the largest");
                PutItemsIntoLargest(view);
            } else {
                Copy(shown);
            }
            followed = true;
            if (!tookMiddleShot && view) {
                tookMiddleShot = true;
                Shot(name, "2-middle");
                // What bakes is seen while it bakes.
                for (const std::string& fault : FindItemsBehindOvensBacks())
                    ADD_FAILURE() << name << ", middle: " << fault;
                for (const std::string& fault : FindItemsOverOvensGlass())
                    ADD_FAILURE() << name << ", middle: " << fault;
                for (const std::string& fault : FindItemsCutByScreenEdges())
                    ADD_FAILURE() << name << ", middle: " << fault;
            }
        }
        if (view && !HasFatalFailure())
            ADD_FAILURE() << "the child was stuck on " << name << " for " << STEP_PATIENCE << " s";
    }

    void TearDown() override {
        const auto found = GetBeyondHints().find(GetRecipe());
        if (found != GetBeyondHints().end())
            for (const std::string& line : found->second)
                std::cout << "beyond the hint: " << GetRecipe() << " " << line << "\n";
        RecipePlayer::TearDown();
    }

private:
    /// The sprinkles step offers its next button at once: a child copies the hand's rub over the top first, and sees
    /// sprinkles where its finger went. Answers whether it copied the hand.
    bool SprinkleAsAChild(const Ref<RecipeStepViewBase>& view, const std::string& name) {
        const Gesture shown = WatchHand(view, name, true);
        if (!view) return false;
        if (shown.Points.empty() || shown.IsTap()) {
            ADD_FAILURE() << name << ": no hand showed the finger rubbing over the top";
            return false;
        }
        Vector2 low = shown.Points.front(), high = low;
        for (const Vector2& point : shown.Points) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        const Engine::Rect rubbed = Engine::Rect::FromMinMax(low - Vector2(30), high + Vector2(30));
        const ScreenPicture before = DrawScreen();
        Copy(shown);
        StepSeconds(0.5f);
        const ScreenPicture after = Shot(name, "2-sprinkled");
        EXPECT_GT(after.GetChangeFrom(before, rubbed), 0.03f)
            << name << ": a finger that went the hand's way left no sprinkles where it went";
        return true;
    }

    /// Eats as a child does: copies the hand's tap, then bites the middle of the largest piece of the treat still
    /// drawn, again and again, leaving a piece that a bite did not change for the others, until nothing is drawn and
    /// the step offers the treat again. Nothing of it but crumbs may be drawn then.
    void EatAsAChild(const Ref<EatStepView>& view, const std::string& name) {
        const float giveUp = Engine::Time::Now() + STEP_PATIENCE;
        const Gesture shown = WatchHand(view, name);
        if (!view) return;
        // The treat is set down on the counter to be eaten, its dish or tin lying there too.
        for (const std::string& fault : FindFlatItemsOverWall())
            ADD_FAILURE() << name << ", start: " << fault;
        // Where the whole treat stands, before the first bite: what is left of it must stand there, or be held.
        const TreatFoot foot = FindTreatFoot(*view);
        int bites = 0;
        if (shown.Points.empty()) {
            Note(name, "no hand showed for 8 s: bit the middle of the treat");
        } else {
            Copy(shown);
            ++bites;
        }
        const auto offered = [&] { return !view || view->GetResetButton()->GetObject().IsActiveInHierarchy(); };
        // A piece that a bite left as it was is drawn again the same, to the pixel.
        std::set<std::tuple<int, int, int>> unbitten;
        const auto keyOf = [](const DrawnPiece& piece) {
            return std::tuple{static_cast<int>(piece.Middle.x), static_cast<int>(piece.Middle.y), piece.Pixels};
        };
        std::vector<DrawnPiece> pieces;
        while (view && !offered() && !HasFatalFailure() && Engine::Time::Now() < giveUp) {
            pieces = FindDrawnPiecesOfTreat(*view);
            std::erase_if(pieces, [](const DrawnPiece& piece) { return piece.Pixels <= CRUMB_PIXELS; });
            const auto next =
                std::ranges::find_if(pieces, [&](const DrawnPiece& piece) { return !unbitten.contains(keyOf(piece)); });
            if (pieces.empty()) {
                if (!StepUntil(offered, 3))
                    ADD_FAILURE() << name << ": the treat looks eaten up after " << bites
                                  << " bites, but the step never offers another";
                break;
            }
            if (next == pieces.end()) {
                for (const DrawnPiece& piece : pieces)
                    ADD_FAILURE() << name << ": a piece of " << piece.Pixels << " pixels at (" << piece.Middle.x << ", "
                                  << piece.Middle.y << ") takes no bite";
                break;
            }
            const DrawnPiece target = *next;
            Tap(target.Middle);
            ++bites;
            StepSeconds(0.3f);
            Shot(name, fmt::format("2-bite-{:02}", bites));
            for (const std::string& fault : FindFloatingPiecesOfTreat(*view, foot))
                ADD_FAILURE() << name << ", bite " << bites << ": " << fault;
            for (const std::string& fault : FindBridgesOverBites(*view, foot))
                ADD_FAILURE() << name << ", bite " << bites << ": " << fault;
            // Bitten, the piece is drawn otherwise; unchanged, it took no bite.
            const std::vector<DrawnPiece> after = FindDrawnPiecesOfTreat(*view);
            if (std::ranges::any_of(after, [&](const DrawnPiece& piece) { return keyOf(piece) == keyOf(target); }))
                unbitten.insert(keyOf(target));
            // A bite takes a bite: of a piece more than twice as large as it both ways, something is left.
            const Vector2 size = target.Max - target.Min;
            const Ref<EatingCanvas> canvas = view->GetCanvas();
            const bool isLarge =
                canvas && size.x > 2 * canvas->GetBrushWorldWidth() && size.y > 2 * canvas->GetBrushWorldHeight();
            const bool isLeft = std::ranges::any_of(after, [&](const DrawnPiece& piece) {
                return piece.Pixels > CRUMB_PIXELS && piece.Max.x >= target.Min.x && piece.Min.x <= target.Max.x &&
                       piece.Max.y >= target.Min.y && piece.Min.y <= target.Max.y;
            });
            // The bite that finishes the treat takes all that is left of it, as the eating ends.
            const bool isEatenUp =
                std::ranges::none_of(after, [](const DrawnPiece& piece) { return piece.Pixels > CRUMB_PIXELS; });
            if (isLarge && !isLeft && !isEatenUp && !offered())
                ADD_FAILURE() << name << ", bite " << bites << ": a bite at (" << target.Middle.x << ", "
                              << target.Middle.y << ") took all of a piece of " << size.x << " by " << size.y
                              << ", more than twice the bite's size both ways";
        }
        if (!view || HasFatalFailure()) return;
        EXPECT_TRUE(offered()) << name << ": the child bit " << bites << " times and the treat was not eaten";
        std::cout << "bites: " << GetRecipe() << " " << bites << "\n";
        // What goes with the treat has had the time to fade.
        StepSeconds(EatStepView::FADE_OUT_TIME + 0.1f);
        for (const std::string& fault : FindPiecesLeftOfEatenTreat(*view))
            ADD_FAILURE() << name << ": " << fault;
        for (const std::string& fault : FindLeftoversOfEatenTreats())
            ADD_FAILURE() << name << ": " << fault;
        TapWhatStays(view, name);
        if (!TapNextButton(view, name)) ADD_FAILURE() << name << ": no next button once the treat was eaten";
    }

    /// Taps each of what held the treat up and stays once it is eaten, as the bare sticks of the pops, a little below
    /// its top, where it shows: each moves under the finger, and the press is heard.
    void TapWhatStays(const Ref<EatStepView>& view, const std::string& name) {
        const Ref<Dessert> dessert = view->GetRecipeItem().As<Dessert>();
        if (!dessert) return;
        m_Answers.SetPressesOnItems(true);
        for (const Ref<Engine::Renderer>& holder : dessert->GetHolders()) {
            if (!view || !holder || !IsDrawn(*holder)) continue;
            const Engine::Bounds rest = holder->GetBounds();
            // The sticks hang from where they go into the treat, their pivot.
            const Engine::SceneObject& stick = holder->GetObject();
            const Vector2 top(stick.GetPosition()), bottom(stick.TransformPoint({0, 160, 0}));
            Tap(top + 0.25f * (bottom - top));
            bool moved = false;
            for (int frame = 0; frame < 10 && !moved; ++frame) {
                const Engine::Bounds now = holder->GetBounds();
                moved = glm::distance(rest.Center, now.Center) > 1 || glm::distance(rest.Size, now.Size) > 1;
                Step();
            }
            EXPECT_TRUE(moved) << name << ": " << stick.GetPath() << " stays still under a tap";
            StepSeconds(0.5f);
        }
        m_Answers.SetPressesOnItems(false);
    }

    /// Taps the middle of the finished dessert shown off before it is eaten, once it has come in: it moves under
    /// the finger, and the press is heard.
    void TapShownDessert(const Ref<PayoffStepView>& view, const std::string& name) {
        StepSeconds(2);
        if (!view || !view->GetStep()) return;
        const Ref<RecipeItem> dessert =
            RecipeManager::Instance()->GetRecipeItem(view->GetStep()->RetrieveComponentIDByTag("SceneItem"));
        ASSERT_TRUE(dessert) << name << ": no dessert is shown";
        const Engine::Bounds drawn = GetDrawnBounds(dessert->GetObject());
        const Engine::Rect seen = Engine::Rect::FromMinMax(Vector2(drawn.GetMin()), Vector2(drawn.GetMax()));
        m_Answers.SetPressesOnItems(true);
        const ScreenPicture before = DrawScreen();
        Press(seen.GetCenter());
        Step(5);
        EXPECT_GT(DrawScreen().GetChangeFrom(before, seen), 0.01f) << name << ": the dessert stays still under a tap";
        Release();
        StepSeconds(0.5f);
        m_Answers.SetPressesOnItems(false);
    }

    /// Drinks as a child does: presses where the hand pressed, a while each time, and again after a pause, as a
    /// frozen drink wants, until the step offers another glass. Nothing of the drink may be drawn then.
    void DrinkAsAChild(const Ref<DrinkStepView>& view, const std::string& name) {
        const float giveUp = Engine::Time::Now() + STEP_PATIENCE;
        const Gesture shown = WatchHand(view, name);
        if (!view) return;
        Vector2 straw = shown.Points.empty() ? Vector2(0) : shown.Points.front();
        if (shown.Points.empty()) {
            Note(name, "no hand showed for 8 s: pressed the middle of the drink");
            const std::vector<DrawnPiece> drink = FindDrawnPiecesOfTreat(*view);
            if (!drink.empty()) straw = drink.front().Middle;
        }
        const auto offered = [&] { return !view || view->GetResetButton()->GetObject().IsActiveInHierarchy(); };
        int sips = 0;
        while (view && !offered() && !HasFatalFailure() && Engine::Time::Now() < giveUp) {
            Press(straw);
            StepSeconds(std::max(shown.LongestPress, 1.5f));
            Release();
            // A picture after every sip: what tops the drink goes down with it, inside the glass.
            Shot(name, sips == 0 ? std::string("2-middle") : fmt::format("2-sip-{:02}", sips + 1));
            if (++sips == 1) {
                for (const std::string& fault : FindMetersOverShelf())
                    ADD_FAILURE() << name << ", meter: " << fault;
            }
            StepSeconds(0.6f);
        }
        if (!view || HasFatalFailure()) return;
        EXPECT_TRUE(offered()) << name << ": the child sipped " << sips << " times and the drink was not finished";
        std::cout << "sips: " << GetRecipe() << " " << sips << "\n";
        StepSeconds(0.6f);
        for (const std::string& fault : FindPiecesLeftOfEatenTreat(*view))
            ADD_FAILURE() << name << ": " << fault;
        if (!TapNextButton(view, name)) ADD_FAILURE() << name << ": no next button once the drink was finished";
    }

    /// The picture of the step shows every item in its place.
    void CheckPlacement(const std::string& step, const std::string& moment) const {
        for (const std::string& fault : FindMisplacedItems())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindItemsCutByScreenEdges())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindCoveredButtons())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindItemsOverItems())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindItemsOffAppliancesFloors())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindLayersBehindLower())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindItemsBehindOvensBacks())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindItemsOverOvensGlass())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindContentInEmptyVolumes())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindContentOverRims())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindPiecesOverBowlRims())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindFlatItemsOverWall())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        if (SET_DOWN_BELOW_THE_WALL.contains(GetRecipe()))
            for (const std::string& fault : FindFlatDessertsOverWall())
                ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindCutGuidesBeforeSlicing())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
        for (const std::string& fault : FindSlabsInPiecesBeforeSlicing())
            ADD_FAILURE() << step << ", " << moment << ": " << fault;
    }

    /// The hand that shows the way is alone and in front of what it points at, and a tool that it stirs with is down
    /// in its bowl; each fault is told once a step.
    void CheckHands(const std::string& step) {
        for (const std::string& fault : FindHiddenOrDoubleHands())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", hand: " << fault;
        for (const std::string& fault : FindHandsLettingGoInAir())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", hand: " << fault;
        // The stirring hand shows while the tool is down in the bowl.
        for (const std::string& fault : FindToolsOverNearWalls())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tool: " << fault;
        for (const std::string& fault : FindPiecesOverTools())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tool: " << fault;
        for (const std::string& fault : FindToolsFadingInAir())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tool: " << fault;
    }

    /// What the child holds is seen whole; each fault is told once a step.
    void CheckHeldTools() {
        for (const std::string& fault : FindHeldToolsCutByTop())
            if (m_HandFaults.insert(m_Step + ": " + fault).second) ADD_FAILURE() << m_Step << ", held: " << fault;
    }

    /// A knife is seen whole while it waits in its cut and all along it, upright too; each fault is told once a step.
    void CheckCuttingKnives() {
        for (const std::string& fault : FindCuttingKnivesOffScreen())
            if (m_HandFaults.insert(m_Step + ": " + fault.substr(0, fault.find(", reaching"))).second)
                ADD_FAILURE() << m_Step << ", knife: " << fault;
    }

    /// An open tray covers nothing that it serves; each fault is told once a step.
    void CheckTrays(const std::string& step) {
        for (const std::string& fault : FindTraysOverItems())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tray: " << fault;
        for (const std::string& fault : FindTrayBordersOffShelves())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tray: " << fault;
        for (const std::string& fault : FindClosedTraysInSight())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tray: " << fault;
        CheckTrayPictures(step);
    }

    /// An open tray is seen whole between its ends, shows its items whole and in front of it, and what it serves
    /// stands clear of its rim; each fault is told once a step.
    void CheckTrayPictures(const std::string& step) {
        for (const std::string& fault : FindTrayPartsPastEnds())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tray: " << fault;
        for (const std::string& fault : FindTrayPartsOverItsItems())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tray: " << fault;
        for (const std::string& fault : FindTrayItemsCutAtEnds())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tray: " << fault;
        for (const std::string& fault : FindTrayItemsBelowFronts())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tray: " << fault;
        for (const std::string& fault : FindItemsOnTrayRims())
            if (m_HandFaults.insert(step + ": " + fault).second) ADD_FAILURE() << step << ", tray: " << fault;
    }

    void Note(const std::string& step, const std::string& what) {
        std::vector<std::string>& lines = GetBeyondHints()[GetRecipe()];
        const std::string line = step + ": " + what;
        if (std::ranges::find(lines, line) == lines.end()) lines.push_back(line);
    }

    /// Taps the next button when it is drawn, and answers whether the step then ended.
    bool TapNextButton(const Ref<RecipeStepViewBase>& view, const std::string& name) {
        const Ref<Kelto::UI::Components::UIButton> next = view->GetNextButton();
        if (!next || !next->GetObject().IsActiveInHierarchy()) return false;
        StepSeconds(0.5f);
        if (!view) return true;
        Shot(name, "3-end");
        CheckPlacement(name, "end");
        CheckTrayPictures(name);
        Tap(Vector2(next->GetObject().GetPosition()));
        // A step that takes the arrow may see its work off first, as the cut fruit going to the blender.
        const bool ended = StepUntil([&] { return !view; }, 3);
        return ended || (!IsNextButtonShown(view) && StepUntil([&] { return !view; }, 12));
    }

    /// The card has no hand: its green check stands where the arrow stands on every step, and the child taps it
    /// as it tapped the arrow, once it has looked at the card.
    void TapCardCheck(const Ref<RecipeStepViewBase>& view, const std::string& name) {
        Note(name, "no hand on the card: tapped the green check in the arrow's corner");
        Ref<Kelto::UI::Components::UIButton> check;
        float nearest = 0;
        for (const Ref<Kelto::UI::Components::UIButton>& button :
             view->GetObject().GetComponentsInChildren<Kelto::UI::Components::UIButton>()) {
            const Vector2 point(button->GetObject().GetPosition());
            const float distance = glm::distance(point, NEXT_BUTTON);
            if (IsOnScreen(point) && GetDrawnBounds(button->GetObject()).Size.x > 0 && (!check || distance < nearest)) {
                check = button;
                nearest = distance;
            }
        }
        ASSERT_TRUE(check) << name << ": the card shows no button to go on by";
        CheckPlacement(name, "end");
        Tap(Vector2(check->GetObject().GetPosition()));
        EXPECT_TRUE(StepUntil([&] { return !view; }, 3))
            << name << ": the card stays after a tap on " << check->GetObject().GetPath();
    }

    /// On a tool menu the child waits for the hand and taps where it taps; a child who takes the last tool
    /// takes it whatever the hand shows.
    Vector2 PickAppliance(const std::vector<Ref<ApplianceButton>>& buttons) override {
        const std::string menu = "tool menu after " + (m_Step.empty() ? std::string("the menu") : m_Step);
        if (ChoosesLastAppliances()) {
            Note(menu, "took the last tool, not the one the hand taps");
            return RecipePlayer::PickAppliance(buttons);
        }
        std::optional<Vector2> hand;
        if (!StepUntil([&] { return (hand = FindDrawnHand()).has_value(); }, FIRST_HAND_WAIT)) {
            ADD_FAILURE() << menu << ": no hand showed which tool to take";
            return RecipePlayer::PickAppliance(buttons);
        }
        // The hand comes down on its tool: the child taps where it pressed.
        for (int frame = 0; frame < 4 * 60 && hand && !IsDrawnHandPressed(); ++frame) {
            Step();
            hand = FindDrawnHand().value_or(*hand);
        }
        return *hand;
    }

    /// With no hand to follow, the child carries every item it sees over the largest, and taps those already over
    /// it.
    void PutItemsIntoLargest(const Ref<RecipeStepViewBase>& view) {
        std::vector<Engine::Bounds> items = FindDrawnItems();
        if (items.size() < 2) return;
        const auto largest =
            std::ranges::max_element(items, {}, [](const Engine::Bounds& box) { return box.Size.x * box.Size.y; });
        const Engine::Bounds target = *largest;
        items.erase(largest);
        std::ranges::sort(items, {}, [](const Engine::Bounds& box) { return box.Center.x; });
        for (const Engine::Bounds& item : items) {
            if (!view) return;
            const Vector2 from(item.Center), to(target.Center);
            if (!IsOnScreen(from)) continue;
            if (target.Contains({from.x, from.y, target.Center.z})) {
                Tap(from);
            } else {
                // Carried over it, the item is rubbed to and fro as a child does with butter on a tin, and let go
                // in its middle.
                Press(from);
                MoveTo(to, 0.6f);
                const Vector2 reach(target.Size.x * 0.35f, 0);
                for (int rub = 0; rub < 4; ++rub) {
                    MoveTo(to - reach + Vector2(0, static_cast<float>(rub % 2) * 20), 0.35f);
                    MoveTo(to + reach, 0.35f);
                }
                MoveTo(to, 0.3f);
                StepSeconds(0.5f);
                Release();
            }
            StepSeconds(2);
        }
    }

    /// With nothing shown, the child taps the buttons it sees, in turn, leaving out the arrow that goes back.
    void TapDrawnButtons(const Ref<RecipeStepViewBase>& view) {
        for (const Ref<Kelto::UI::Components::UIButton>& button :
             view->GetObject().GetComponentsInChildren<Kelto::UI::Components::UIButton>()) {
            if (!view) return;
            if (!button) continue;
            const Vector2 point(button->GetObject().GetPosition());
            if (button->GetObject().GetName().starts_with("Back") || !IsOnScreen(point)) continue;
            Tap(point);
            StepSeconds(1);
        }
    }

    static bool IsNextButtonShown(const Ref<RecipeStepViewBase>& view) {
        return view && view->GetNextButton() && view->GetNextButton()->GetObject().IsActiveInHierarchy();
    }

    /// Waits up to `wait` for a hand to be drawn, then follows it with the eyes while it shows; unless
    /// `pastNextButton`, a next button that shows ends the wait for it.
    Gesture WatchHand(const Ref<RecipeStepViewBase>& view, const std::string& name, bool pastNextButton = false,
                      float wait = HINT_WAIT) {
        Gesture gesture;
        std::optional<Vector2> hand;
        const float lookedFrom = Engine::Time::Now();
        const bool firstLook = std::exchange(m_FirstLook, false);
        const auto nextShows = [&] { return !pastNextButton && IsNextButtonShown(view); };
        const bool found = StepUntil(
            [&] {
                hand = FindDrawnHand();
                return !view || hand || nextShows();
            },
            wait);
        // A child who has not touched the step yet is shown what to do at once, not after a wait it gives up in;
        // a glowing arrow shows it too.
        if (firstLook && view && !IsNextButtonShown(view) && Engine::Time::Now() - lookedFrom > FIRST_HAND_WAIT)
            ADD_FAILURE() << name << ": the first hand came only after " << Engine::Time::Now() - lookedFrom
                          << " s of a child doing nothing";
        if (!found || !view || !hand) return gesture;
        // A showing ends when the hand is gone a moment, or after a few seconds of a hand that never stops.
        const float end = Engine::Time::Now() + LONGEST_SHOWING;
        int missing = 0;
        float pressedSince = -1;
        float stillSince = -1;
        while (view && missing < 10 && Engine::Time::Now() < end) {
            const bool pressed = hand && IsDrawnHandPressed();
            if (pressed && pressedSince < 0) pressedSince = Engine::Time::Now();
            if (!pressed) pressedSince = -1;
            if (pressed) gesture.LongestPress = std::max(gesture.LongestPress, Engine::Time::Now() - pressedSince);
            const bool still = hand && !gesture.Points.empty() && glm::distance(*hand, gesture.Points.back()) <= 1;
            if (pressed && still && stillSince < 0) stillSince = Engine::Time::Now();
            if (!pressed || !still) stillSince = -1;
            if (stillSince >= 0)
                gesture.EndHold = Engine::Time::Now() - stillSince;
            else if (pressed)
                gesture.EndHold = 0;
            if (hand) {
                if (gesture.Points.size() == 10) {
                    // While the first hand shows, what it points at waits where the scene set it, as a tool does.
                    if (m_HandShots.insert(name).second) {
                        Shot(name, "2-hand");
                        CheckPlacement(name, "hand");
                    }
                    CheckHands(name);
                }
                if (gesture.Points.empty() || glm::distance(*hand, gesture.Points.back()) > 1)
                    gesture.Points.push_back(*hand);
                if (gesture.IsTap() && IsDrawnHandRinging()) gesture.RangBeforeMoving = true;
                CheckCuttingKnives();
                // An egg's own hand taps it while it waits for its tap, which a tapping hand shows in one place.
                for (const std::string& fault : FindEggsOffRims())
                    if (m_HandFaults.insert(name + ": " + fault).second)
                        ADD_FAILURE() << name << ", waiting: " << fault;
                for (const std::string& fault : FindButterOnRims())
                    if (m_HandFaults.insert(name + ": " + fault).second) ADD_FAILURE() << name << ", butter: " << fault;
                for (const std::string& fault : FindShakersOffRims())
                    if (m_HandFaults.insert(name + ": " + fault).second) ADD_FAILURE() << name << ", shaker: " << fault;
                for (const std::string& fault : FindPouringItemsOnJarRims())
                    if (m_HandFaults.insert(name + ": " + fault).second) ADD_FAILURE() << name << ", jug: " << fault;
                // The pouring button comes with its hand, once something waits to pour.
                for (const std::string& fault : FindCoveredButtons())
                    if (m_HandFaults.insert(name + ": " + fault).second) ADD_FAILURE() << name << ", button: " << fault;
                missing = 0;
            } else {
                ++missing;
            }
            Step();
            hand = FindDrawnHand();
        }
        return gesture;
    }

    /// Does what the hand showed: a tap where it tapped, a drag along its way, or stirring round its way again and
    /// again, as a child keeps on stirring.
    void Copy(const Gesture& gesture) {
        if (gesture.IsTap()) {
            // A hand that stays pressed down is held down as long as it was.
            if (gesture.LongestPress > LONG_PRESS) {
                Press(gesture.Points.front());
                WatchPour(gesture.LongestPress);
                Release();
            } else {
                Tap(gesture.Points.front());
            }
            StepSeconds(0.3f);
            return;
        }
        // Stirring too starts where the hand pressed first, as a child puts a finger where the hand did.
        Press(gesture.Points.front());
        const size_t stride = std::max<size_t>(1, gesture.Points.size() / 40);
        for (int pass = 0; pass < (gesture.IsRound() ? STIR_PASSES : 1); ++pass) {
            for (size_t index = stride; index < gesture.Points.size(); index += stride) {
                MoveTo(gesture.Points[index], 0.04f);
                CheckCuttingKnives();
                CheckHeldTools();
            }
            MoveTo(gesture.Points.back(), 0.04f);
        }
        // A hand that stays pressed where it ended is held there as long as it was.
        StepSeconds(gesture.EndHold > LONG_PRESS ? gesture.EndHold : 0.2f);
        CheckHeldTools();
        Release();
        WatchPour(1.2f);
    }

    /// Steps on while what was let go of may pour, and checks that its stream runs down into the bowl; each fault is
    /// told once a step.
    void WatchPour(float seconds) {
        for (float left = seconds; left > 0; left -= 0.1f) {
            StepSeconds(0.1f);
            for (const std::string& fault : FindMisplacedStreams())
                if (m_HandFaults.insert(m_Step + ": " + fault).second) ADD_FAILURE() << m_Step << ", pour: " << fault;
            for (const std::string& fault : FindPoursOverOtherBowls())
                if (m_HandFaults.insert(m_Step + ": " + fault).second) ADD_FAILURE() << m_Step << ", pour: " << fault;
            for (const std::string& fault : FindPoursOverTheirRims())
                if (m_HandFaults.insert(m_Step + ": " + fault).second) ADD_FAILURE() << m_Step << ", pour: " << fault;
        }
    }

    /// The child's own try: the picture the hand began on, to the middle of the picture it ended on.
    void CopyPictures(const Gesture& gesture) {
        const Vector2 from = FindPictureAt(gesture.Points.front()).value_or(gesture.Points.front());
        if (gesture.IsTap()) {
            Tap(from);
            StepSeconds(0.3f);
            return;
        }
        const Vector2 to = FindPictureAt(gesture.Points.back()).value_or(gesture.Points.back());
        Press(from);
        MoveTo(to, 0.6f);
        StepSeconds(0.3f);
        Release();
        WatchPour(0.5f);
    }
};

/// The desserts that a child finishes by what is drawn, with every picture in place. The others wait, disabled, until
/// they can be: run one with `doughvale_tests --gtest_also_run_disabled_tests
/// --gtest_filter=ChildPlay.DISABLED_<dessert>` from the build folder, one dessert a run. Each run prints where
/// the child needed more than the hand, and fails where it was stuck or a picture showed an item out of place.
const std::set<std::string> FINISHED_BY_A_CHILD = {
    "Cupcakes2",     "BerryDoughnuts", "PometteTarvelle2", "CakePops",  "CandyApple",      "ChocolateCake2",
    "PrincessCake2", "RainbowSlush",   "BerrySmoothie",    "FruitPops", "BrowniesSundae2", "CrispySquares"};

/// The desserts that a child also finishes taking the last tool of every menu:
/// `ChildPlay.<dessert>WithLastAppliances`.
const std::set<std::string> FINISHED_WITH_THE_LAST_TOOLS = {"CrispySquares", "ChocolateCake2", "PrincessCake2"};

const bool s_Registered = [] {
    for (const std::string& recipe : GetMenuDesserts()) {
        const std::string name = FINISHED_BY_A_CHILD.contains(recipe) ? recipe : "DISABLED_" + recipe;
        testing::RegisterTest("ChildPlay", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> RecipePlayer* { return new ChildPlayer(recipe); });
    }
    for (const std::string& recipe : FINISHED_WITH_THE_LAST_TOOLS)
        testing::RegisterTest("ChildPlay", (recipe + "WithLastAppliances").c_str(), nullptr, nullptr, __FILE__,
                              __LINE__, [recipe]() -> RecipePlayer* { return new ChildPlayer(recipe, true); });
    return true;
}();

}
}
