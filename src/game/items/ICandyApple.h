#pragma once

namespace Kelto::Baking {

/// A candy apple, as the stick step sees it: its leaf makes way while a stick is pushed in.
class ICandyApple {
public:
    virtual ~ICandyApple() = default;

    virtual void HideLeaf() = 0;
    virtual void RevealLeaf() = 0;
};

}
