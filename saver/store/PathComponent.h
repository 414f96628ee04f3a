#pragma once

// Copies the component after the separator at `path` (up to the next backslash or the end,
// cut to size - 1 characters) and returns where the next component starts.
const char* nextPathComponent(const char* path, char* component, int size);
