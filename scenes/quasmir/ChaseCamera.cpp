/*
 * A camera body that chases one meteor. steer sets an acceleration towards a goal beyond the
 * meteor, as seen from the centre, offset sideways by the normal of the plane through the camera
 * and two trailing points. integrate moves the body and then drags both trailing points after it.
 * The constructor registers the camera in quasmirNodes.chaseCamera, and the destructor clears that
 * pointer only if it still names this camera. updateChaseCamera and chaseCameraView act only on
 * that registered camera.
 */
#include "ChaseCamera.h"

#include "FrameTimer.h"
#include "NodeVectors.h"
#include "NovaMeteor.h"
#include "QuasmirNodes.h"
#include "SceneRandom.h"

namespace {
constexpr float cameraSpeed = 30.0f;
constexpr float startSpread = 25.0f;
constexpr float startDistanceFactor = 10.0f;
constexpr float beyondMeteor = 12.0f;
constexpr float sidewaysPush = 0.5f;
constexpr float keepOutside = 65.0f;
constexpr float farFromGoal = 3.0f;
constexpr float trailPull = 0.2f;
constexpr float trailTogether = 0.1f;
constexpr float lookAheadTime = 0.1f;

// Moves `point` so it lies `share` of the way from one unit off `anchor` towards it.
Vec3 pulledTowards(const Vec3& point, const Vec3& anchor, float share)
{
    Direction d = directionOf(anchor - point);
    // The point closes share of its distance beyond one unit. At distance 5 with share 0.2, it
    // moves 0.8 and ends 4.2 from the anchor; a point already within one unit is pushed back out.
    return point + d.unit * (share * (d.length - 1.0f));
}
} // namespace

ChaseCamera::ChaseCamera(NovaMeteor* meteor) : target(meteor)
{
    maxSpeed = cameraSpeed;
    // The camera starts about ten times as far out as the meteor, scattered by up to startSpread
    // on each axis.
    position.x = meteor->position.x * startDistanceFactor + startSpread * signedUnitRandom();
    position.y = meteor->position.y * startDistanceFactor + startSpread * signedUnitRandom();
    position.z = meteor->position.z * startDistanceFactor + startSpread * signedUnitRandom();
    // Two different start places, so the trailing points span a plane from the first frame.
    trailingA = position + Vec3{1.0f, 0.0f, 0.0f};
    trailingB = position + Vec3{0.0f, 0.0f, 1.0f};
    // Only a value of 1 makes chaseCameraView look at the meteor; any other value keeps it looking
    // at the centre.
    lookAhead = randomBelow(2);
    // quasmirNodes holds one camera, so a newer camera replaces the older one there.
    meteor->attachment = this;
    quasmirNodes.chaseCamera = this;
}

ChaseCamera::~ChaseCamera()
{
    if (quasmirNodes.chaseCamera == this)
        quasmirNodes.chaseCamera = nullptr;
}

void ChaseCamera::steer()
{
    // This is the normal to the plane through the camera and the two trailing points. If the
    // points are in line, the raw, near-zero vector is kept, so the sideways push all but
    // vanishes.
    Vec3 n = cross(trailingA - position, trailingB - position);
    Direction side = directionOf(n);
    n = (side.length > 0.0f ? side.unit : n) * sidewaysPush;
    Vec3 s = directionOf(target->position).unit;
    Vec3 goal = target->position + (s + n) * beyondMeteor;
    Direction toGoal = directionOf(goal - position);
    // From three units away, the acceleration grows with the distance to the goal; nearer than
    // that, it has unit size.
    float urgency = toGoal.length >= farFromGoal ? toGoal.length : 1.0f;
    // Inside radius 65, the camera brakes against its own velocity instead of steering towards the
    // goal.
    if (length(position) >= keepOutside)
        acceleration = toGoal.unit * urgency;
    else
        acceleration = velocity * -1.0f;
}

void ChaseCamera::integrate()
{
    MotionBody::integrate();
    trailingA = pulledTowards(trailingA, position, trailPull);
    trailingB = pulledTowards(trailingB, position, trailPull);
    Direction apart = directionOf(trailingB - trailingA);
    // This pulls the two points towards a gap of one unit. At a gap of 3, the step is 0.1 * 2 =
    // 0.2 for each point, so the gap becomes 2.6.
    Vec3 step = apart.unit * (trailTogether * (apart.length - 1.0f));
    trailingA = trailingA + step;
    trailingB = trailingB - step;
}

void updateChaseCamera()
{
    if (ChaseCamera* camera = quasmirNodes.chaseCamera) {
        camera->steer();
        camera->integrate();
    }
}

void chaseCameraView(Vec3* eye, Vec3* target, Vec3* up)
{
    // This dereferences without a check, so it needs a registered camera whose target is still
    // alive.
    const ChaseCamera& camera = *quasmirNodes.chaseCamera;
    const NovaMeteor& meteor = *camera.target;
    *eye = camera.position;
    *target = {0.0f, 0.0f, 0.0f};
    // The camera looks ahead only while the meteor moves outward (the dot product is not
    // negative); otherwise it looks at the centre.
    if (camera.lookAhead == 1 && dot(meteor.position, meteor.velocity) >= 0.0f)
        *target = meteor.position + meteor.velocity * lookAheadTime;
    *up = {0.0f, 1.0f, 0.0f};
}
