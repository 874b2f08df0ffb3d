#pragma once

#include "engine/core/Callback.h"

namespace Engine {

class MainThread {
public:
    /// Runs the callback at the start of the next frame, in the order of posting. Any thread may post.
    static void Post(Callback<> work);

private:
    friend class Application;

    static void RunPosted();
    static void Clear();
};

}
