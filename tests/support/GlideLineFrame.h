#pragma once
// A frame the tests of both Glide plug-ins draw: on black, under additive blending, a red line
// along row 30 that both window edges cut, and one along row 60 wholly inside a window of at
// least 300 pixels. Drawn once each, both rows show the same red.
#include "RasterizerBase.h"

constexpr int cutLineRow = 30;
constexpr int wholeLineRow = 60;

inline void drawCutAndWholeLines(RasterizerBase& r)
{
    r.clear(true, 0, 0, 0, 1, false, 1);
    r.set2DProjection(0, 1, 0, 1, 0, 0);
    r.setBlend(BlendOne, BlendOne);
    const Vertex cut[2] = {{-50, cutLineRow + 0.5f, 0, 0.5f, 0, 0, 1, 0, 0},
                           {400, cutLineRow + 0.5f, 0, 0.5f, 0, 0, 1, 0, 0}};
    const Vertex whole[2] = {{10, wholeLineRow + 0.5f, 0, 0.5f, 0, 0, 1, 0, 0},
                             {300, wholeLineRow + 0.5f, 0, 0.5f, 0, 0, 1, 0, 0}};
    r.drawLine(&cut[0], &cut[1]);
    r.drawLine(&whole[0], &whole[1]);
    r.endFrame();
}
