#pragma once

// The fakes' record of what reached them: one line per call, appended to the file that the
// environment variable MARVANE_FAKE_LOG names (nothing when it is not set).
void appendFakeLog(const char* line);
