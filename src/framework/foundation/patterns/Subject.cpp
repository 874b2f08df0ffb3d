/*
 * Registers the observable component's type; its behaviour is inline in the class.
 */
#include "framework/foundation/patterns/Subject.h"

namespace Kelto {

REGISTER_TYPE(Subject, Component);

}
