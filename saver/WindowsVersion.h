#pragma once

// True on the Windows NT line, where the saver asks for no password and hooks the keyboard.
bool isWindowsNT();
