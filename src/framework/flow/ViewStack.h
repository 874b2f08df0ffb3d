#pragma once

#include "framework/flow/views/View.h"

namespace Kelto::Flow {

/// Views from the bottom up.
class ViewStack {
public:
    void Push(Ref<View> view) { m_Views.push_back(view); }
    /// These two give none when the stack is empty.
    Ref<View> Peek() const { return m_Views.empty() ? nullptr : m_Views.back(); }
    Ref<View> Pop();
    /// From the bottom; -1 when no view has the key.
    int IndexOf(std::string_view viewKey) const;

    int GetCount() const { return static_cast<int>(m_Views.size()); }
    Ref<View> operator[](int index) const { return m_Views.at(index); }

private:
    std::vector<Ref<View>> m_Views;
};

}
