#pragma once

#include <memory>

namespace Engine {

class RenderTexture;

/// Render textures that a pass draws into and the next reads at once, as an image effect's, lent out again and again:
/// for the software renderer, making one, clearing its new pages and freeing them again costs more than the pass.
namespace ScratchTextures {

/// Holds what the pass before left there, for a pass that draws all of it. One that nobody else holds any longer is
/// lent out again; those not lent for a while are let go.
std::shared_ptr<RenderTexture> Take(int width, int height);
/// How many are kept, lent or not, for the tests.
int CountKept();

}

}
