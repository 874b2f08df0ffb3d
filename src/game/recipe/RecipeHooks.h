#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// What a recipe in play asks of the game around it. The pause panel, the photo cameras and the hub plug in here.
struct RecipeHooks {
    /// A recipe has been read, and is about to start.
    static inline Event<> RecipeLoading;
    /// Slide the pause panel in, or out.
    static inline Event<bool> PausePanelRequested;
    /// Take the dessert's photo now.
    static inline Event<> RecipePhotoRequested;
    /// Show the hub button at this location, unless it is visible.
    static inline Event<const std::string&> HubButtonRequested;
    /// Drop what was loaded for the play.
    static inline Event<> GameManagersUnloading;
    /// The play's last screen is gone.
    static inline Event<> RecipeEnded;
};

}
