#pragma once

#include <string>
#include <typeindex>

namespace Engine {

/// With its namespaces, joined by dots: "Kelto.Baking.Steam".
std::string FullTypeName(std::type_index type);

/// Without namespaces or template arguments: "Steam".
std::string SimpleTypeName(std::type_index type);

}
