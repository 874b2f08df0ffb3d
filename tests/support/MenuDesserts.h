#pragma once

#include <string>
#include <vector>

namespace Testing {

/// The desserts of the shipped main menu, in its order: the dessert id of each name tag in its scene, once the scene's
/// templates are expanded. Read once, from the content beside the program, whether or not a test is running.
const std::vector<std::string>& GetMenuDesserts();

}
