#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

#include <any>

namespace Kelto::Flow {

/// What an action hands to a view. Read it with `GetValue(parameters, "KEY", default)`; values from files are strings.
using FlowParameters = OrderedMap<std::string, std::any>;

}
