/*
 * Ready-made voice cues, held as inline constants so that the screens which include them share one
 * object of each. A cue built from a path alone is forced, not queued, and has no animation; the
 * longer form gives the animation, then the queued flag, then the forced flag. The list and the
 * map hold their cues by value, so what is found there can go straight to the voice controller's
 * PlayVO.
 */
#pragma once

#include "game/recipe/voice/BakingVOController.h"

/// Cues that several screens share.
namespace Kelto::Baking::VOData {

using Cue = BakingVOController::sVOInfo;

inline const Cue NULL_VO;
inline const Cue RECIPES_COMMON_OVERMIX("Recipes_Common_Overmix");
inline const Cue RECIPES_COMMON_TRYAGAIN_OVERBLEND("Recipes_Common_TryAgain_Overblend", "", true, true);

inline const Cue DVQS_PROMPT_DRINKING1("Recipes_Prompt_Drinking_01", "INSTRUCTION", false, true);
inline const Cue DVQS_PROMPT_DRINKING2("Recipes_Prompt_Drinking_02", "INSTRUCTION", false, true);
inline const Cue DVQS_PROMPT_BRAIN_FREEZE("Recipes_Prompt_Drinking_Brainfreeze_02", "INSTRUCTION", false, true);

inline const std::vector<Cue> DVQS_EARNED_DESSERT_GENERIC = {Cue("DVQS_EarnedDessert_Generic_01"),
                                                             Cue("DVQS_EarnedDessert_Generic_02")};
// The map below copies these cues while it is built, so they must stay declared above it. Of the
// single dessert cues only this one names an animation.
inline const Cue DVQS_EARN_DESSERT_CHOCOCAKE("DVQS_EarnDessert_ChocoCake", "REACT_NORMAL", false, true);
inline const Cue DVQS_EARN_DESSERT_PRINCESSCAKE("DVQS_EarnDessert_PrincessCake");
inline const Cue DVQS_EARN_DESSERT_BROWNIESUNDAE("DVQS_EarnDessert_BrownieSundae");
inline const Cue DVQS_EARN_DESSERT_PIMBRYCAKES("DVQS_EarnDessert_PimbryCakes");
inline const Cue DVQS_EARN_DESSERT_DOUGHNUTS("DVQS_EarnDessert_Doughnuts");
inline const Cue DVQS_EARN_DESSERT_CAKEPOPS("DVQS_EarnDessert_CakePops");
inline const Cue DVQS_EARN_DESSERT_FRUITPOPS("DVQS_EarnDessert_FruitPops");
inline const Cue DVQS_EARN_DESSERT_FROSTYSLUSH("FrostySlush");

/// By recipe key.
inline const std::map<std::string, Cue> DVQS_EARN_DESSERT = {
    {"ChocolateCake2", DVQS_EARN_DESSERT_CHOCOCAKE},      {"PrincessCake2", DVQS_EARN_DESSERT_PRINCESSCAKE},
    {"BrowniesSundae2", DVQS_EARN_DESSERT_BROWNIESUNDAE}, {"Cupcakes2", DVQS_EARN_DESSERT_PIMBRYCAKES},
    {"BerryDoughnuts", DVQS_EARN_DESSERT_DOUGHNUTS},      {"CakePops", DVQS_EARN_DESSERT_CAKEPOPS},
    {"FruitPops", DVQS_EARN_DESSERT_FRUITPOPS},           {"RainbowSlush", DVQS_EARN_DESSERT_FROSTYSLUSH},
};

}
