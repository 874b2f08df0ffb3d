#pragma once

namespace Bench {

/// Plays the desserts that many times by touch, then the book and the idle menu, and prints their figures; the
/// process's exit status.
int PlayByTouch(int passes);

}
