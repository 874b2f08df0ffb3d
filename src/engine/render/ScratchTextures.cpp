#include "engine/render/ScratchTextures.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"

#include <vector>

namespace Engine::ScratchTextures {

namespace {

/// A screen that outlines its titles does so in one frame, and builds them again only when its texts change.
constexpr int KEPT_FRAMES = 120;

struct Kept {
    std::shared_ptr<RenderTexture> Texture;
    int LentFrame;
};

std::vector<Kept> s_Kept;
struct LetGoStep {};

void LetGoOfUnused() {
    std::erase_if(s_Kept, [](const Kept& kept) {
        return kept.Texture.use_count() == 1 && Time::Frame() - kept.LentFrame > KEPT_FRAMES;
    });
    if (s_Kept.empty()) FrameLoop::Remove(ePhase::END_OF_FRAME, typeid(LetGoStep));
}

void Start() { s_Kept.clear(); }

/// They need the graphics device to let go of them.
void Stop() { s_Kept.clear(); }

REGISTER_HOOK(ENGINE_START, Start);
REGISTER_HOOK(ENGINE_STOP, Stop, -100);

}

std::shared_ptr<RenderTexture> Take(int width, int height) {
    for (Kept& kept : s_Kept)
        if (kept.Texture.use_count() == 1 && kept.Texture->GetWidth() == width && kept.Texture->GetHeight() == height) {
            kept.LentFrame = Time::Frame();
            return kept.Texture;
        }
    if (s_Kept.empty()) FrameLoop::Append(ePhase::END_OF_FRAME, typeid(LetGoStep), &LetGoOfUnused);
    s_Kept.push_back({std::make_shared<RenderTexture>(width, height), Time::Frame()});
    return s_Kept.back().Texture;
}

int CountKept() { return static_cast<int>(s_Kept.size()); }

}
