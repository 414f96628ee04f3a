#pragma once
#include "RadioButton.h"

#include <vector>

// Checks the button of a stored value (its index), or none when the value has no button.
void checkChoice(const std::vector<RadioButton*>& buttons, int value);
// The stored value of the checked button; `value` stays as it was when none is checked.
void storeChoice(const std::vector<RadioButton*>& buttons, int& value);
