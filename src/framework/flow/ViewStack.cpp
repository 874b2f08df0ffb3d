/*
 * Takes views off the top and finds them by key, passing over entries that hold no view.
 */
#include "framework/flow/ViewStack.h"

namespace Kelto::Flow {

Ref<View> ViewStack::Pop() {
    const Ref<View> top = Peek();
    if (!m_Views.empty()) m_Views.pop_back();
    return top;
}

int ViewStack::IndexOf(std::string_view viewKey) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_Views[i] && m_Views[i]->GetKey() == viewKey) return i;
    return -1;
}

}
