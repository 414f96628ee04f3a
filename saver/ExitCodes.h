#pragma once

// The saver's process exit codes.
enum ExitCode : int
{
    exitNormally = 0,
    // The run could not go on: no plug-in, no window.
    exitFatally = 1,
    // A fault ended the run: "Abnormal program termination.".
    exitAbnormally = 3,
};
