/*
 * Lets only web and mail addresses through to the handler or, without one, to SDL. Refusals and
 * SDL failures are logged, not thrown.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Uri.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

namespace Engine::UrlOpener {

namespace {

std::function<void(const std::string&)> s_UrlHandler;

}

void Open(const std::string& url) {
    const auto uri = Uri::TryParse(url);
    if (!uri || (uri->GetScheme() != "http" && uri->GetScheme() != "https" && uri->GetScheme() != "mailto"))
        return Log::Warning("Refused to open \"{}\": only web and mail addresses are opened.", url);

    Log::Info("Opening {}", url);
    // The handler comes after the scheme check and gets the text as given; SDL gets the parsed,
    // absolute form.
    if (s_UrlHandler)
        s_UrlHandler(url);
    else if (SDL_OpenURL(uri->GetAbsoluteUri().c_str()) != 0)
        Log::Warning("Could not open \"{}\": {}", url, SDL_GetError());
}

void SetHandler(std::function<void(const std::string& url)> handler) { s_UrlHandler = std::move(handler); }

}
