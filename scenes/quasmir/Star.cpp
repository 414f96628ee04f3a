/*
 * Runs the star field. Stars live in quasmirNodes.stars and, while a neighbour table exists, in a
 * table slot. frameStars draws every star's halo and white core as quads, then walks the list. For
 * each star it fetches that star's neighbours from the table, draws lines to them, steers,
 * updates, may split, and sometimes refreshes its neighbours. It then prunes and, if no star is
 * left, creates 60. The neighbour result is global and belongs only to the star being walked, so
 * draw, steer, update and spawn must run inside that walk.
 */
#include "Star.h"

#include "Colour.h"
#include "FrameTimer.h"
#include "NeighbourPulse.h"
#include "NeighbourTable.h"
#include "NodeVectors.h"
#include "QuasmirNodes.h"
#include "QuasmirSettings.h"
#include "RasterizerBase.h"
#include "SceneRandom.h"
#include "StarDiskParticle.h"
#include "Supernova.h"

#include <algorithm>

namespace {
constexpr float sphereRadius = 34.0f;
constexpr float fieldHalfSide = 30.0f;
constexpr float pullShare = 0.01f;
constexpr float splitLife = 30.0f;
constexpr float splitCost = 15.0f;
constexpr float lifeGift = 15.0f;
constexpr float lifeToReceive = 6.0f;
constexpr float pulseFrom = 3.5f;
constexpr float pulseUntil = 8.0f;
constexpr float pulseChance = 0.08f;
constexpr float giantUntil = 6.5f;
constexpr float dwarfBelow = 3.5f;
constexpr float lineBlue = 0.1764f;
constexpr int replenishCount = 60;
constexpr int coreTexture = 203;
constexpr float coreScale = 0.33f;
constexpr int refreshesPerFrame = 10;

NeighbourTable* table()
{
    return quasmirNodes.neighbours;
}

// The neighbours found for this star by the frame's last neighboursOf, as many as the
// settings use.
int usedNeighbours()
{
    return std::min(quasmirSettings().numberOfNeighbours, quasmirNodes.neighbourCount);
}

const NeighbourHit* lastNeighbours()
{
    return quasmirNodes.neighbourHits;
}

// A star is marked only when more than supernovaPeriod of scene time has passed since the last
// marking, and then only when a random draw exceeds 0.9. Marking restarts the period.
bool marksSupernova()
{
    double now = frameTimer.sceneTime;
    if (now - quasmirNodes.lastSupernovaMarking > quasmirSettings().supernovaPeriod &&
        unitRandom() > 0.9f) {
        quasmirNodes.lastSupernovaMarking = now;
        return true;
    }
    return false;
}
} // namespace

Star::Star()
{
    size = 1.6f;
    brightness = 0.9f;
    flicker = 0.1f;
    minBrightness = 0.7f;
    life = 15.0f + 15.0f * unitRandom();
    colour.x = 1.0f;
    colour.y = 0.6f + 0.2f * signedUnitRandom();
    colour.z = 0.2f * unitRandom();
    becomesSupernova = marksSupernova();
    position.x = fieldHalfSide * signedUnitRandom();
    position.y = fieldHalfSide * signedUnitRandom();
    position.z = fieldHalfSide * signedUnitRandom();
    ++quasmirNodes.starCount;
    // Without a table the star holds noSlot, and the destructor touches the table only if one
    // exists.
    slot = table() ? table()->addStar(this) : NeighbourTable::noSlot;
    linkInto(&quasmirNodes.stars);
}

Star::~Star()
{
    --quasmirNodes.starCount;
    if (table())
        table()->removeStar(slot);
}

void Star::steer()
{
    const NeighbourHit* hits = lastNeighbours();
    float wanted = quasmirSettings().distanceToNeighbours;
    for (int i = 0; i < usedNeighbours(); ++i) {
        if (!hits[i].star)
            continue;
        Direction d = directionOf(hits[i].star->position - position);
        // Each neighbour moves the star by 1% of the gap between its distance and the wanted one.
        // At 10 away with 4 wanted, the star moves 0.06 towards it; a neighbour closer than 4
        // pushes it away.
        position = position + d.unit * ((d.length - wanted) * pullShare);
    }
    position = withLength(position, sphereRadius);
}

void Star::update()
{
    float dt = frameTimer.frameDelta;
    age += dt;
    phase = age / lifetime;
    life -= dt;
    // While life is between 3.5 and 8, each update has an 8% chance of sending pulses.
    if (life > pulseFrom && life < pulseUntil && unitRandom() < pulseChance)
        sendPulses();
    ageColour();
    if (life < 0.0f)
        die();
}

void Star::sendPulses()
{
    const NeighbourHit* hits = lastNeighbours();
    for (int i = 0; i < usedNeighbours(); ++i) {
        NeighbourPulse* pulse = new NeighbourPulse;
        pulse->position = position;
        // Each pulse's velocity is the full offset to its neighbour.
        pulse->velocity = hits[i].star->position - position;
    }
}

void Star::ageColour()
{
    // Between life 3.5 and 6.5 the star swells 2.5% an update up to 4.5 and loses green and blue,
    // turning red. Below 3.5 it shrinks towards 0.2 while its channels climb to at most (1,
    // 0.9412, 0.9216), near white.
    if (life > dwarfBelow && life < giantUntil) {
        size = std::min(size * 1.025f, 4.5f);
        colour.y *= 0.975f;
        colour.z *= 0.975f;
    }
    if (life < dwarfBelow) {
        size = std::max(size * 0.975f, 0.2f);
        colour.x = std::min(colour.x + 0.0588f, 1.0f);
        colour.y = std::min(colour.y + 0.0392f, 0.9412f);
        colour.z = std::min(colour.z + 0.0275f, 0.9216f);
    }
}

void Star::die()
{
    dead = 1;
    // A marked star leaves a supernova with its colour, intensity and place, and gives its
    // neighbours nothing.
    if (becomesSupernova) {
        Supernova* nova = new Supernova;
        nova->colour = colour;
        nova->intensity = intensity;
        nova->position = position;
        return;
    }
    const NeighbourHit* hits = lastNeighbours();
    // Each used neighbour with more than 6 life gains 15. One at 20 reaches 35, which is above 30,
    // so it splits on its own spawn and drops back to 20.
    for (int i = 0; i < usedNeighbours(); ++i) {
        if (hits[i].star->life > lifeToReceive)
            hits[i].star->life += lifeGift;
    }
    const QuasmirSettings& settings = quasmirSettings();
    // A disk particle is left only in mode 0, and only while the disk is below its density
    // setting.
    if (settings.quasmirMode == 0 &&
        quasmirNodes.starDiskParticleCount < settings.accretionDiskDensity)
        new StarDiskParticle(position.x, position.y, position.z);
}

void Star::spawn()
{
    if (life <= splitLife || quasmirNodes.starCount >= starLimit())
        return;
    life -= splitCost;
    // The twin's own random place is replaced by the parent's, nudged 0.01 along x. Its life,
    // colour and supernova mark stay its own.
    Star* twin = new Star;
    twin->position = position;
    twin->position.x += 0.01f;
}

void Star::draw(RasterizerBase* rasterizer)
{
    const NeighbourHit* hits = lastNeighbours();
    float blue = lineBlue * colourGain;
    Vertex from = {position.x, position.y, position.z, 0.0f, 0.0f, blue, 1.0f, 0.0f, 0.0f};
    for (int i = 0; i < usedNeighbours(); ++i) {
        const Vec3& p = hits[i].star->position;
        Vertex to = {p.x, p.y, p.z, 0.0f, 0.0f, blue, 1.0f, 0.0f, 0.0f};
        rasterizer->drawLine(&from, &to);
    }
}

int starLimit()
{
    return std::min(quasmirSettings().maximumNumberOfStars, NeighbourTable::capacity);
}

namespace {
void drawHalos(RasterizerBase* rasterizer, float starSize)
{
    selectGlowTexture(rasterizer);
    rasterizer->beginPrimitives(PrimitiveQuads);
    for (EffectNode* star = quasmirNodes.stars; star; star = star->next)
        star->drawScaled(rasterizer, starSize);
    rasterizer->endPrimitives();
}

void drawCores(RasterizerBase* rasterizer, float starSize)
{
    rasterizer->selectTexture(0, coreTexture, TextureModulate);
    rasterizer->beginPrimitives(PrimitiveQuads);
    for (EffectNode* star = quasmirNodes.stars; star; star = star->next) {
        // drawScaled reads the node's colour and intensity. They are swapped for white and
        // colourGain for the core, then restored.
        Vec3 ownColour = star->colour;
        float ownIntensity = star->intensity;
        star->colour = {1.0f, 1.0f, 1.0f};
        star->intensity = colourGain;
        star->drawScaled(rasterizer, starSize * coreScale);
        star->colour = ownColour;
        star->intensity = ownIntensity;
    }
    rasterizer->endPrimitives();
}

// About ten stars a frame get fresh neighbours, whatever the size of the field.
bool refreshesNow()
{
    // With 99 stars the chance is 10/100 per star. The +1 keeps an empty field from dividing by
    // zero.
    float chance =
        static_cast<float>(refreshesPerFrame) / static_cast<float>(quasmirNodes.starCount + 1);
    return chance > unitRandom();
}

void walkStars(RasterizerBase* rasterizer)
{
    rasterizer->disable(FeatureTexture2D);
    rasterizer->beginPrimitives(PrimitiveLines);
    for (EffectNode* node = quasmirNodes.stars; node; node = node->next) {
        Star* star = static_cast<Star*>(node);
        // The result and its count are stored globally before draw, steer, update and spawn read
        // them through lastNeighbours and usedNeighbours.
        quasmirNodes.neighbourHits =
            table()->neighboursOf(star->slot, &quasmirNodes.neighbourCount);
        star->draw(rasterizer);
        star->steer();
        star->update();
        star->spawn();
        // Stars marked dead this frame are not given fresh neighbours.
        if (!star->dead && refreshesNow())
            table()->findNeighbours(star->slot);
    }
    // The result names stars the prune may delete.
    quasmirNodes.neighbourCount = 0;
    rasterizer->endPrimitives();
}
} // namespace

void frameStars(RasterizerBase* rasterizer)
{
    // Without a table nothing is drawn or walked, and no stars are replenished.
    if (!table())
        return;
    float starSize = quasmirSettings().starSize;
    drawHalos(rasterizer, starSize);
    drawCores(rasterizer, starSize);
    walkStars(rasterizer);
    pruneNodeList(&quasmirNodes.stars);
    // replenishStars runs after the prune and reads starCount only then.
    replenishStars();
}

void replenishStars()
{
    if (quasmirNodes.starCount != 0)
        return;
    for (int i = 0; i < replenishCount; ++i)
        new Star;
}
