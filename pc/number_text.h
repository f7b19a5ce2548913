#pragma once
// Numbers as the programs show them: a blank where a minus sign would stand,
// so that a figure keeps its place whatever its sign.
#include <string>

namespace pc {

std::string NumberText(long n);

}  // namespace pc
