#pragma once
#include "MotionBody.h"

class NovaMeteor;

// The camera that flies after a meteor: it keeps beyond distance 65 from the black hole, aims
// twelve units past the meteor as seen from the centre, pushed sideways by two points that
// trail behind it, and looks at the meteor or at the centre. The meteor owns it.
class ChaseCamera : public MotionBody
{
  public:
    explicit ChaseCamera(NovaMeteor* meteor);
    ~ChaseCamera() override;

    void integrate() override;
    void steer() override;

    NovaMeteor* target;
    Vec3 trailingA;
    Vec3 trailingB;
    int lookAhead;
};

// The one live camera's steer and integrate, once a frame.
void updateChaseCamera();
// Where the live camera is and what it looks at. Only with a live camera.
void chaseCameraView(Vec3* eye, Vec3* target, Vec3* up);
