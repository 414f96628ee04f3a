#pragma once
#include "CoreVertex.h"
#include "Glide2Api.h"

// A Glide 2 vertex as the core takes it. Built with the core, so its arithmetic is the core's.
CoreVertex coreVertexOf(const GrVertex& v);
