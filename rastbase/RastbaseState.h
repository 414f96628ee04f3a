#pragma once

// Puts every process-wide value of the base library back to its start-up state: colourGain,
// the sine and cosine tables, the display and message-box functions, the font list (fonts are
// tied to the rasterizer that built them), the clipper's vertex pool and the processor the JPEG
// decoder sees.
void resetRastbaseState();
