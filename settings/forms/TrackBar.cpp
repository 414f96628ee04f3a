/*
 * Wraps a horizontal trackbar whose tick spacing and page step both equal the frequency given.
 */
#include "TrackBar.h"

#include <commctrl.h>

TrackBar::TrackBar(HWND parent, const RECT& bounds, int minimum, int maximum, int frequency)
    : Control(parent, "TTrackBar", "", TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP, bounds)
{
    SendMessageA(window, TBM_SETRANGEMIN, FALSE, minimum);
    SendMessageA(window, TBM_SETRANGEMAX, FALSE, maximum);
    SendMessageA(window, TBM_SETTICFREQ, frequency, 0);
    SendMessageA(window, TBM_SETPAGESIZE, 0, frequency);
}

int TrackBar::position() const
{
    return static_cast<int>(SendMessageA(window, TBM_GETPOS, 0, 0));
}

void TrackBar::setPosition(int position)
{
    SendMessageA(window, TBM_SETPOS, TRUE, position);
    // A program's own change runs onChange as well, just as a user's scroll does through scrolled.
    scrolled();
}

void TrackBar::scrolled()
{
    if (onChange)
        onChange();
}
