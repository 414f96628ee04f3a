#pragma once

// The saver's "BINARYDATA" resources. The module is always the process's main program: a
// plug-in runs inside the saver and finds the saver's pictures.
// Null when the resource is missing; the size is then left unset.
const unsigned char* loadBinaryResource(int id, int* size);
const unsigned char* findBinaryResource(int id);
