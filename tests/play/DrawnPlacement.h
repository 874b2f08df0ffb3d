#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace Kelto::Baking {
class RecipeItem;
}

namespace Testing {

/// Where the kitchen's counter top begins, in world units: the backdrop's wood starts there, and the wall above it.
constexpr float COUNTER_TOP = -84;

/// What the picture of a step must not show, one line for each: a part of an item that touches nothing of the item,
/// as a ball outside its jar, or an item that the scene has set down drawn floating, with nothing drawn under it
/// and its foot above the counter or its own shadow well below its foot, or one that reaches past the edge of the
/// narrowest screen. Items held, sliding or carried by a hint hand, and a dessert's layer that waits above it to be
/// put on, are not looked at.
std::vector<std::string> FindMisplacedItems();
/// What the picture of a hint hand must not show, one line for each: two hands at once, or a hand drawn behind a
/// picture that covers its fingertip, as inside a bowl, cut off below a height as the tool it rides on is, or drawn
/// mirrored, as on a jug turned to pour the other way.
std::vector<std::string> FindHiddenOrDoubleHands();
/// What the picture of a flat dessert set down on its dish must not show, one line for each: the dish's middle over
/// the counter's back edge, up on the wall behind it, as a tart on a plate raised for its decorations with nothing
/// under it but a footed stand's.
std::vector<std::string> FindFlatDessertsOverWall();
/// What the picture of a wide dish, tin or board drawn from above must not show, one line for each, where the scene has
/// set it down on the counter: its far edge up on the wall behind, as a doughnut mould or a cupcake tin standing up
/// over the tiles, or a plate whose far half lies on them. Where an open tray lies in front, the counter's wood is left
/// to it only between the wall and the tray's tabs, and its far edge must at least stay under the window's sill, as the
/// doughnuts' mould reaching up in front of the window does not; a plate under a flat treat lies on the wood all the
/// same, unless a footed stand on the counter raises it.
std::vector<std::string> FindFlatItemsOverWall();
/// What the picture of a treat eaten up must not show, one line for each: a part that was not eaten, left standing in
/// the air with nothing under it, as a fruit pop's bare stick.
std::vector<std::string> FindLeftoversOfEatenTreats();
/// What the picture of an oven or a freezer must not show, one line for each: the dessert that it holds standing
/// above the rack or the shelf that its anchor lies on, or sunk through it.
std::vector<std::string> FindItemsOffAppliancesFloors();
/// What the picture of a dial oven must not show, one line for each: a part of the dessert that it bakes drawn behind
/// the oven's back wall, and so hidden, as the doughnuts' tray under the rings it holds.
std::vector<std::string> FindItemsBehindOvensBacks();
/// What the picture of a button oven must not show, one line for each: a part of the dessert that it bakes drawn in
/// front of the glass of its window, out of the heat's glow, as pale bands of the cupcake tin under the front cups.
std::vector<std::string> FindItemsOverOvensGlass();
/// What the picture of the next button or the pouring button must not show, one line for each: an item set down on
/// the counter whose picture covers the button's middle, as a bowl over the next button, or that reaches into the
/// button's round, as the corner of the pan that the pouring button pours into, or the rim of the bowl beside the
/// next button.
std::vector<std::string> FindCoveredButtons();
/// What the picture of a stirring tool down in a bowl or pan, or of a spoon resting in its bowl, must not show, one
/// line for each: a part of the tool drawn over the container's near wall, as a whisk's wires in front of the pan
/// instead of down in what it holds.
std::vector<std::string> FindToolsOverNearWalls();
/// What the picture of a stirring tool down in a bowl or pan must not show, one line for each: a piece lying on what
/// the bowl holds drawn over the tool, as a slice of butter over the whisk's wires that stir it.
std::vector<std::string> FindPiecesOverTools();
/// What the picture of a stirring tool down in a bowl or pan must not show, one line for each: the tool faded out
/// above everything that the bowl shows inside it, as a whisk whose wires vanish in the air over the pieces it stands
/// in.
std::vector<std::string> FindToolsFadingInAir();
/// What the picture of a dessert must not show, one line for each, outside the step that cuts it: the lines along which
/// it is to be cut, as the crispy squares' dashed lines over the mix that is still being pressed.
std::vector<std::string> FindCutGuidesBeforeSlicing();
/// What the picture of a slab that is drawn whole until it is cut must not show, one line for each, outside the step
/// that cuts it: the strips that it is cut into, with the line between them across the mix that is still being
/// pressed, or nothing of the whole slab.
std::vector<std::string> FindSlabsInPiecesBeforeSlicing();
/// What the picture of a stirring tool down in a bowl or pan must not show, one line for each: a part of the tool
/// reaching below the bottom of the container's near wall, as a whisk's wires under the pan that it stirs in, or the
/// tool lifted out over the near rim, its wires in the air above the pan, or a spoon or whisk that leans out past the
/// side of the pan's mouth.
std::vector<std::string> FindToolsOutOfContainers();
/// What the picture of an open tray must not show, one line for each: the tray drawn over a good part of an item set
/// down on the counter, as the mould that the tray's fruit go into, or its tabs drawn over any of it, as over the
/// foot of a cup that then seems to sink into them.
std::vector<std::string> FindTraysOverItems();
/// What the picture of the ingredients set down on the counter must not show, one line for each: one drawn over
/// another, more than a sliver, as a tall carton in front of the corner of the box behind it.
std::vector<std::string> FindItemsOverItems();
/// What the picture of a choice just made must not show, one line for each: another ingredient drawn over a good part
/// of the one chosen, as a jug not chosen that slides away across the front of the chosen one.
std::vector<std::string> FindItemsOverChosen(const Kelto::Baking::RecipeItem& chosen);
/// What the picture of an open tray must not show, one line for each: a picture of the tray itself, as its coloured
/// border or the band under its tabs, that reaches past the ends of its wooden shelf, or the shelf reaching past the
/// edge of the narrowest screen, as the juice jugs' tray running off the left of a tablet.
std::vector<std::string> FindTrayPartsPastEnds();
/// What the picture of an open tray must not show, one line for each: a picture of the tray itself, as the band under
/// its tabs, drawn over an item that it holds, as over the stems of the cherries.
std::vector<std::string> FindTrayPartsOverItsItems();
/// What the picture of an open tray must not show, one line for each: an item reaching down past the tray's front, as
/// a straw too long for it, or the chosen item, drawn larger than the others, as a chosen shaker that grows out
/// through the bottom of its tray.
std::vector<std::string> FindTrayItemsBelowFronts();
/// What the picture of an open tray with tabs must not show, one line for each: an item that it holds standing up
/// over the band that the tabs stand on, as a candle's flame over the tray's back.
std::vector<std::string> FindTrayItemsOverBands();
/// What the picture of an open tray must not show, one line for each: an item that it holds cut in two by one of its
/// ends, as the last paper cup whose right side is missing.
std::vector<std::string> FindTrayItemsCutAtEnds();
/// What the picture of an open tray must not show, one line for each: an item set down on the counter behind it whose
/// foot stands on the tray's back rim, as a bowl that seems to stand on the tray.
std::vector<std::string> FindItemsOnTrayRims();
/// What the picture of a closed tray must not show, one line for each: a picture of the tray left in sight at the
/// bottom of the screen once it has slid away, as the berries' shelf standing half below the screen while a purée
/// pours.
std::vector<std::string> FindClosedTraysInSight();
/// What the picture of a choice of tools must not show, one line for each: a tool's icon that reaches out of its round
/// plate, as a whisk drawn as tall as it is in the bowl.
std::vector<std::string> FindIconsOutOfPlates();
/// What the picture of a choice of tools must not show, one line for each: an item set down in the kitchen under it,
/// beside a tool's round plate whose picture reaches into it, as the rim and handle of a jug beside the first choice.
std::vector<std::string> FindItemsUnderPlates();
/// What the picture of a pour must not show, one line for each: a stream that falls beside the bowl it is poured
/// over, that runs down in front of the bowl's near wall instead of into it, or that runs on down to the foot of that
/// wall or past it, as milk seen through a clear jar running out under its floor.
std::vector<std::string> FindMisplacedStreams();
/// What the picture of a pour must not show, one line for each: the bowl or jar that pours drawn over a good part of
/// another bowl than the one it pours into, as over the slush machine's middle bowl while it fills the first.
std::vector<std::string> FindPoursOverOtherBowls();
/// What the picture of a pour over a bowl closed by a lid must not show, one line for each: a drop that falls from
/// a jug drawn down over the lid, as syrup falling in front of a slush machine's bowl or carried off with its jug.
std::vector<std::string> FindDropsOverLids();
/// What the picture of a drink being drunk must not show, one line for each: a part of its meter drawn over the
/// kitchen's wall shelf or the jars on it, as the brain-freeze meter's tube over the yellow jar.
std::vector<std::string> FindMetersOverShelf();
/// What the picture of a pour must not show, one line for each: the side of the bowl or jar that pours drawn over the
/// rim of the one it pours into, below the top of that rim, as the corner of a tipped jar in front of a glass.
std::vector<std::string> FindPoursOverTheirRims();
/// What the picture of a hand that carries something into a bowl must not show, one line for each: the hand letting go
/// in the air above the bowl, where its drop zone reaches, rather than on the bowl's picture, or, for a hand that
/// carries an item's picture, with that picture clear of the bowl's.
std::vector<std::string> FindHandsLettingGoInAir();
/// What the picture of an egg that waits over a bowl for its tap must not show, one line for each: the egg hanging
/// in the air above the far side of the bowl's rim, over the wall behind it, instead of over the bowl's mouth; or it,
/// or a block of butter waiting for its taps, drawn over the bowl's near wall where it dips into the mouth, as in front
/// of a jar's glass.
std::vector<std::string> FindEggsOffRims();
/// What the picture of a jug or carton that waits over a blender's open jar to pour must not show, one line for each:
/// a part of it drawn over the jar's wall below the top of its rim, as the foot of a jug lying on the rim instead of
/// held over it; or, over the fruit-pop mould, its foot drawn over the mould's face below its top, as if the jug stood
/// in front of the mould; or, over the slush machine, a part of it drawn over the lid of one of the machine's bowls,
/// or past the edge of a 4:3 screen; or a jar tipped to pour, or a jug over the slush machine, drawn over the
/// instructor's window or its speaker button.
std::vector<std::string> FindPouringItemsOnJarRims();
/// What the picture of a dropper that has come to a bowl must not show, one line for each: its tip hanging in the air
/// above the far side of the bowl's rim, so that its drops would fall from over the wall, rather than in the bowl's
/// mouth.
std::vector<std::string> FindDroppersOffRims();
/// What the picture of a shaker that waits over a bowl to be shaken must not show, one line for each: its cap held
/// in the air above the far side of the bowl's rim, against the wall behind, so that what it shakes seems to fall
/// from nowhere, rather than down in the bowl's mouth.
std::vector<std::string> FindShakersOffRims();
/// What the picture of a butter block that waits over a bowl for its taps must not show, one line for each: its dish
/// held in the air above the far side of the bowl's rim, or above the heap that rises over it, in front of the tiles
/// behind, rather than lying on it; or down inside the bowl or jar, or drawn behind its near wall, as a plate seen
/// through a jar's glass.
std::vector<std::string> FindButterOnRims();
/// What the picture of an item that waits over a bowl must not show, one line for each: its foot above the far rim of a
/// bowl that lies below the counter's line, as a plate of butter or a jug waiting in the air in front of the tiles
/// behind a saucepan or a bowl, or held high over the far rim of a taller bowl, as an ice bowl waiting in front of the
/// shelf over the blender jar; the mouth of a box or a sack tipped right over to pour held as high, as a bag of sugar
/// pouring from over the backsplash; a knife set in a dessert's cut standing up over the wall behind it, as one held
/// upright over the back of a pan; what is dipped held over its pot on its way in and out, as the candy apple over the
/// wall behind the pot; a top layer held apart over the rest of its cake, or the spoon of sauce over a sundae, drawn
/// over the window; an ingredient, a bowl or a dessert that waits where the scene set it down with the round of its
/// shadow reaching past the counter's back edge, as a plate of butter, the blender's jar waiting to be poured or a cake
/// stand's foot drawn on the tiles; or the tipping tablet beside a pouring button on the counter drawn up on the wall.
std::vector<std::string> FindWaitingItemsOverWall();
/// What the picture of a tool in the child's hand must not show, one line for each: a part of it cut off by the top
/// of the screen, as an icing press's plunger held over the back of a tall cake.
std::vector<std::string> FindHeldToolsCutByTop();
/// What the picture of a knife in its cut must not show, while it waits for the finger and while it cuts: a part of
/// it cut off by an edge of the screen, as the knife held upright over the back of a pan by the top, or one lying
/// along a cut toward the child, or a fruit's knife waiting over the board, by the foot.
std::vector<std::string> FindCuttingKnivesOffScreen();
/// What the picture of an item set out where the step shows it must not show, one line for each item: a part of it
/// cut off by an edge of the screen, as a jar standing half past the left edge of a narrow screen.
std::vector<std::string> FindItemsCutByScreenEdges();
/// What the picture of a layered dessert must not show, one line for each: a layer drawn behind one under it where the
/// two overlap, as the ice cream behind the brownie pieces that it sits on; a layer that hangs over the one under it
/// instead of lying on it; or a sauce whose top stands above the top of what it was poured on, as a lid over the
/// glass's mouth instead of running over the ice cream.
std::vector<std::string> FindLayersBehindLower();

/// What the picture of a bowl must not show, one line for each: what it holds standing above the far side of its rim,
/// as a heap of flour poking out of the mixing bowl over the wall behind it.
std::vector<std::string> FindContentOverRims();

/// What the picture of a bowl of cut fruit must not show, one line for each: a piece of a heap lying over the far side
/// of the bowl's rim, where it comes round at the bowl's ends, as two slices on the rim once the others are spooned
/// out.
std::vector<std::string> FindPiecesOverBowlRims();

/// What the picture of a bowl or tin must not show, one line for each: what it holds drawn while it holds nothing, as
/// batter lying in the brownie tin before it is poured in.
std::vector<std::string> FindContentInEmptyVolumes();

/// What the picture of an ingredient that a hint hand carries or a finger drags must not show, one line for each: a
/// part of it drawn over the near wall of the bowl it goes into, below the wall's top, as a sugar box in front of the
/// mixing bowl rather than down in it; or another ingredient standing on the counter drawn over it, as an egg hidden
/// for a moment behind the taller milk carton that it passes.
std::vector<std::string> FindCarriedItemsInFront();

}
