/*
 * Learns which pictures a scene's first frames upload, and loads the same ones early when that
 * scene is asked for again. `Loading` opens a noting, `Uploaded` adds resource keys to the open
 * ones, and a finished noting is merged into the keys kept by scene name, which `DecodeAhead`
 * reads. No step runs per frame: a noting that is over stays open until one of these calls comes
 * in and closes it.
 */
#include "engine/render/ScenePictures.h"

#include "engine/core/Errors.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <unordered_map>

namespace Engine::ScenePictures {

namespace {

/// A scene's first frames, while they last.
struct Noting {
    std::string Scene;
    int LastFrame = 0;
    std::vector<std::string> Keys;
};

struct Notes {
    std::unordered_map<std::string, std::vector<std::string>> ByScene;
    std::vector<Noting> Open;

    static Notes& Get() {
        // Never deleted, so it can still be used while other statics are destroyed at exit.
        static auto* notes = new Notes;
        return *notes;
    }
};

// The first noting is stored whole, even when empty; a later one can only take keys away. With A,
// B, C kept and C, A, D noted, A and C stay in their old order and D is not added.
void Close(Notes& notes, const Noting& noting) {
    const auto [place, isFirst] = notes.ByScene.try_emplace(noting.Scene, noting.Keys);
    if (isFirst) return;
    std::erase_if(place->second,
                  [&](const std::string& key) { return std::ranges::find(noting.Keys, key) == noting.Keys.end(); });
}

/// Ends the notes of the scenes whose first frames are over, and of `scene`, which is loading again.
void CloseFinished(Notes& notes, const std::string* scene = nullptr) {
    const int frame = Time::Frame();
    // The last frame still counts: a noting opened in frame 100 takes pictures through frame 130.
    std::erase_if(notes.Open, [&](const Noting& noting) {
        if (noting.LastFrame >= frame && (!scene || noting.Scene != *scene)) return false;
        Close(notes, noting);
        return true;
    });
}

void Forget() {
    Notes& notes = Notes::Get();
    notes.ByScene.clear();
    notes.Open.clear();
}

REGISTER_HOOK(ENGINE_START, Forget);

}

void Loading(const std::string& scene) {
    Notes& notes = Notes::Get();
    CloseFinished(notes, &scene);
    notes.Open.push_back({scene, Time::Frame() + FIRST_FRAMES, {}});
}

void Uploaded(const Texture2D& picture) {
    const std::string& key = picture.GetResourceKey();
    if (key.empty()) return;
    Notes& notes = Notes::Get();
    CloseFinished(notes);
    // The first frames of several scenes may overlap, so the picture counts for every open noting.
    for (Noting& noting : notes.Open)
        if (std::ranges::find(noting.Keys, key) == noting.Keys.end()) noting.Keys.push_back(key);
}

std::vector<std::shared_ptr<Texture2D>> DecodeAhead(const std::string& scene) {
    Notes& notes = Notes::Get();
    CloseFinished(notes);
    const auto found = notes.ByScene.find(scene);
    if (found == notes.ByScene.end()) return {};
    std::vector<std::shared_ptr<Texture2D>> pictures;
    for (const std::string& key : found->second) {
        std::shared_ptr<Texture2D> picture;
        try {
            picture = Resources::Load<Texture2D>(key);
        } catch (const Error&) {
            // The scene's own load tells of a faulty picture.
        }
        if (!picture) continue;
        // A picture read just now is on its way already; one handed back since is sent on its way again.
        picture->DecodeAhead();
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::vector<std::string> GetNoted(const std::string& scene) {
    Notes& notes = Notes::Get();
    CloseFinished(notes);
    const auto found = notes.ByScene.find(scene);
    return found == notes.ByScene.end() ? std::vector<std::string>{} : found->second;
}

}
