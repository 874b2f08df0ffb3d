#pragma once

#include <functional>

/// One thread beside the main one for work that must not hold up a frame: files written whole, pictures decoded
/// ahead, memory given back. Jobs run one at a time, in the order of posting, and touch no object of a scene.
namespace Engine::BackgroundWork {

/// Any thread may post. A job that throws has its error logged, and the next one runs.
void Post(std::function<void()> job);
/// Returns once every job posted before the call has run; at once on the background thread itself.
void Finish();

}
