/*
 * Destroys its whole object, not just the component, on creation.
 */
#include "framework/foundation/rendering/EditorOnly.h"

namespace Kelto {

REGISTER_TYPE(EditorOnly, Component);

void EditorOnly::WhenCreated() { GetObject().DestroyNow(); }

}
