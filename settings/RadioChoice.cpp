/*
 * Maps a stored integer onto radio buttons by list index, and back.
 */
#include "RadioChoice.h"

void checkChoice(const std::vector<RadioButton*>& buttons, int value)
{
    for (RadioButton* button : buttons)
        button->setChecked(false);
    if (value >= 0 && value < static_cast<int>(buttons.size()))
        buttons[value]->setChecked(true);
}

void storeChoice(const std::vector<RadioButton*>& buttons, int& value)
{
    // If several buttons are checked, the last one in the list wins.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->checked())
            value = static_cast<int>(i);
}
