#include "framework/foundation/BuildInfo.h"

namespace Kelto {

bool BuildInfo::IsDevelopmentBuild() { return false; }

}
