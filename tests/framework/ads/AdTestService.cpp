/*
 * Registers the scripted test handler as a kind of AdHandler.
 */
#include "AdTestService.h"

namespace Kelto::Advertising::Testing {

REGISTER_TYPE(TestAdHandler, AdHandler);

}
