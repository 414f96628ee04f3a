#pragma once

class RasterizerBase;

// Every class walker of the Marvane scene, once, in the scene's fixed order: each class is
// drawn over the ones before it, and sparks, embers and chain links made by an earlier walker
// are drawn in the same frame.
void walkMarvaneElements(RasterizerBase* rasterizer);
