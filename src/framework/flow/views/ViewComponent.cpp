#include "framework/flow/views/ViewComponent.h"

namespace Kelto::Flow {

REGISTER_TYPE(ViewComponent, SubjectObserver);

void ViewComponent::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    m_View = nullptr;
}

}
