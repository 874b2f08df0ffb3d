#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

/// The pictures that a scene's first frames hand to the device, kept by the scene's name, so that its next load can
/// start decoding them as soon as it is asked for, while the screen before it is still drawn: the frame that builds
/// the scene then finds them decoded instead of waiting for them.
namespace ScenePictures {

/// The frames after a scene's load whose new pictures count as the scene's.
constexpr int FIRST_FRAMES = 30;

/// Starts noting the pictures that reach the device from now on as those of the scene. A scene that was noted before
/// keeps only the pictures that each of its loads drew: those that come and go with what it shows are left out.
void Loading(const std::string& scene);
/// Notes a picture that has just reached the device for the first time since it was read.
void Uploaded(const Texture2D& picture);
/// Starts decoding the pictures noted for the scene that are not on the device. Gives them, for holding until the
/// scene is built; none for a scene not loaded before.
std::vector<std::shared_ptr<Texture2D>> DecodeAhead(const std::string& scene);
/// The keys of the pictures noted for the scene, in the order that they first reached the device.
std::vector<std::string> GetNoted(const std::string& scene);

}

}
