#pragma once

class RasterizerBase;

// The node drivers of the star field in the order the scene runs them. The field's own nodes
// turn with the field; the black hole's nodes also rock with its wobble.
void frameFieldNodes(RasterizerBase* rasterizer);
void frameBlackHoleNodes(RasterizerBase* rasterizer);
