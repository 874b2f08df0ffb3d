#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::Baking {

class BakingTrayController;
class BakingTrayData;
class RecipeStepViewBase;
class SceneSetup;

/// What a recipe in play asks of the game around it. The pause panel and the photo cameras plug in here.
struct RecipeHooks {
    /// A recipe has been read, and is about to start.
    static inline Event<> RecipeLoading;
    /// Slide the pause panel in, or out.
    static inline Event<bool> PausePanelRequested;
    /// The step at whose end the dessert's photo is taken has settled: get ready for it now.
    static inline Event<> RecipePhotoComing;
    /// Take the dessert's photo now.
    static inline Event<> RecipePhotoRequested;
    /// The dessert's last photo; none before one was taken.
    static inline Callback<std::shared_ptr<Texture2D>()> GetRecipePhoto;
    /// The square photo of the finished dessert, which the gallery keeps.
    static inline Callback<std::shared_ptr<Texture2D>()> GetFinalRecipePhoto;
    /// Drop what was loaded for the play.
    static inline Event<> GameManagersUnloading;
    /// The play's last screen is gone.
    static inline Event<> RecipeEnded;

    // The step screens' parts that live with the props and the presentation layer

    /// Show the check mark, a copy of its template, and call back once it has faded out.
    static inline Callback<void(Ref<SceneObject> checkmark, Callback<> onDisappeared)> ShowCheckmark;
    /// Stop every idle prompt, and forget them.
    static inline Event<> IdlePromptsCleared;
    /// Play the short payoff jingle, over the music or instead of it.
    static inline Event<bool> ShortPayoffRequested;
    /// Play the long payoff jingle instead of the music.
    static inline Event<> PayoffRequested;
    /// Makes the tray that the data names; none when there is no such tray.
    static inline Callback<Ref<BakingTrayController>(const BakingTrayData& trayData)> LoadTray;
    /// Put the tray under the anchor, at its origin, and open it.
    static inline Event<Ref<BakingTrayController>, Ref<SceneObject>> TrayPlaced;
    /// The step screen is closing: close its tray, if it has one.
    static inline Event<Ref<RecipeStepViewBase>> TrayClosing;
    /// Show only the chosen one of a step screen's arrangements; none hides them all.
    static inline Event<const std::vector<Ref<SceneSetup>>&, Ref<SceneSetup>> SceneSetupChosen;
};

}
