#pragma once
#include <string>

// A test name from a case's description: "jump of 60, then Alt+F4" gives "JumpOf60ThenAltF4".
std::string caseName(const char* description);
