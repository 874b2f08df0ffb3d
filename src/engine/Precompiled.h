#pragma once

// What nearly every source file needs. A change here rebuilds everything.

#include "engine/core/Enums.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/reflection/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <any>
#include <array>
#include <chrono>
#include <coroutine>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>
