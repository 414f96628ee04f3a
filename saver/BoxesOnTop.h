#pragma once
#include <windows.h>

// While it lives, a box this thread shows (a dialog of the system's box class) is put above every
// other window as it comes up, so that nothing shown meanwhile covers it: neither the saver's own
// window nor the form of the settings program a preview runs in. The box keeps the keyboard
// until it is answered: a saver window that is clicked or brought to the front meanwhile hands
// it back (giveKeyboardToBox), as a click on a disabled owner hands it to its modal box.
class BoxesOnTop
{
  public:
    BoxesOnTop();
    ~BoxesOnTop();
    BoxesOnTop(const BoxesOnTop&) = delete;
    BoxesOnTop& operator=(const BoxesOnTop&) = delete;

    // Brings the box last brought to the front back there with the keyboard, while it shows.
    static void giveKeyboardToBox();
};
