#pragma once

#include "framework/flow/views/View.h"

namespace Doughvale {

/// The title after start-up, which moves on to the legal notices as soon as the screen flow is free.
class PostSplashVideoScreen : public View {
public:
    static constexpr const char* NEXT_STEP = "GO_TO_LEGAL";

protected:
    void EachFrame() override;

private:
    bool m_HasMovedOn = false;
};

}
