#pragma once

// Watches what the program that loaded this plug-in tells Windows about a running screen saver
// and its keyboard hook, and logs it for the test (logForTest): "screen saver running 1" when
// it starts watching and after every change, "unhook" for every keyboard hook removed (hooks of
// other kinds that the program sets while watched are left out). Under Wine the screen-saver
// flag is kept per process, so only a record made inside the process can show that a run gave
// it back.
void watchScreenSaverCalls();
