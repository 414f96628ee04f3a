#pragma once
#include <windows.h>

// A device is given back (the CD stopped and closed, the Glide card shut down) on a thread of its
// own, for a limited time: its driver may never return, and what waits on it (the end of a run,
// the fatal message) must go on all the same. A thread still inside its driver when the time is
// up is left there, and the process then ends without waiting for it.

// Runs `giveBack`(`context`) on a thread of its own; false when it did not run to its end in time.
bool giveBackWithin(LPTHREAD_START_ROUTINE giveBack, void* context);

// True once a give-back has not returned in time: ending the process normally would then run
// every library's detach, which may wait on that thread (on a lock it holds, on the device it
// drives), so the process must end at once instead.
bool deviceGiveBackLeftRunning();

// Back to no give-back left running.
void resetDeviceGiveBack();
