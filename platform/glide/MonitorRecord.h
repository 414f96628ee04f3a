#pragma once

// Whether the card holds the monitor, as a card that drives it through pass-through does from
// its window's opening until pass-through is handed back, the window closes or the library
// shuts down. Every change is appended as a line "held" or "free" to the file that the
// environment variable MARVANE_GLIDE_MONITOR names, so a test can read it once the program has
// ended, however it ended.
class MonitorRecord
{
  public:
    void update(bool holds);

  private:
    bool holding = false;
};
