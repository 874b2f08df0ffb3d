#pragma once

#include "engine/core/Math.h"

#include <memory>

namespace Engine {
struct Finger;
}

namespace DesktopDevice {

class PanelPainter;

/// Something that the device shows above the whole game. While any panel is up the game gets no input, and the newest
/// panel gets it all. A shown panel lives until it is closed.
class Panel : public std::enable_shared_from_this<Panel> {
public:
    virtual ~Panel() = default;

    /// Null when none is up.
    static std::shared_ptr<Panel> GetTop();

    void Show();
    void Close();

protected:
    virtual void Draw(PanelPainter& painter) = 0;
    /// `point` is the finger's place in the painter's units.
    virtual void OnFinger(const Engine::Finger& /*finger*/, Engine::Vector2 /*point*/) {}
    virtual void OnBackKey() {}
    /// Once a frame, while it is the top panel, for what is not a finger.
    virtual void OnFrame() {}
    /// The device's own short tap, heard as a finger comes down on one of the panel's buttons.
    static void PlayPressSound();

private:
    friend class PanelStack;
};

}
