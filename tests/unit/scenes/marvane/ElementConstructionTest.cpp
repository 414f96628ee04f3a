#include "Colour.h"
#include "CreditsBanner.h"
#include "Debris.h"
#include "ElementTestFixture.h"
#include "MarvaneElements.h"
#include "Meteor.h"
#include "NearlyEqual.h"
#include "Spinner.h"
#include "SpinnerSatellite.h"
#include "SpinnerTail.h"
#include "TitleLogo.h"
#include "Trailer.h"
#include "Tubifex.h"
#include "TubifexSegment.h"
#include "Worm.h"
#include "WormSegment.h"

#include <string>

namespace {
// Every field a constructor sets, as the element classes' tables give them.
struct Built
{
    Vec3 position;
    float size;
    float maxSpeed;
    float lifetime;
    Rgb colour;
    float intensity;
    float flickerStep;
    float flickerFloor;
    int depth;
};

struct ConstructionCase
{
    const char* name;
    SceneElement* (*make)(RasterizerBase* rasterizer);
    Built expected;
};

// Signed unit randoms 1, -1, 1 for the three axes of the next random offset.
void scriptOffset()
{
    scriptRandom({0, 32767, 0});
}

// A head whose random offset is (1, -1, 1) times its range.
template <class Head> SceneElement* madeAtOffset(RasterizerBase*)
{
    scriptOffset();
    return new Head;
}

// A parent at (10, 20, 30) whose intensity, 0.8, differs from the scene's 0.5.
template <class Head> Head* parentHead()
{
    auto* head = new Head;
    head->position = {10, 20, 30};
    head->intensity = 0.8f;
    return head;
}

const ConstructionCase constructionCases[] = {
    {"Trailer",
     [](RasterizerBase*) -> SceneElement* {
         scriptRandom({0, 32767, 0, 0});
         return new Trailer;
     },
     {{400, -400, 400}, 7.5f, 100, 1e8f, {1, 1, 0.8074f}, 0.5f, 0.2f, 0.7f, 1}},
    {"Meteor", madeAtOffset<Meteor>, {{30, -30, 30}, 8, 30, 1e8f, {0, 0, 0}, 0.5f, 0.2f, 0.6f, 1}},
    {"Worm",
     madeAtOffset<Worm>,
     {{500, -500, 500}, 14.5f, 80, 10, {1, 0.9804f, 0.9882f}, 0.5f, 0.2f, 0.6f, 1}},
    {"Tubifex",
     madeAtOffset<Tubifex>,
     {{205, -5, 5}, 4.5f, 100, 1e8f, {0.3529f, 1, 0.3529f}, 0.5f, 0, 0.6f, 1}},
    {"Spinner",
     madeAtOffset<Spinner>,
     {{150, -150, 150}, 0, 70, 1e8f, {0, 0, 0}, 0.5f, 0.2f, 0.6f, 1}},
    {"Debris",
     [](RasterizerBase*) -> SceneElement* { return new Debris; },
     {{0, 0, 300}, 8, 20, 1e8f, {0.6843f, 0.6843f, 0.6843f}, 0.5f, 0.2f, 0.6f, 1}},
    // The first segment: a random hue (draw 4: a quarter) at saturation 0.75 and value 0.8,
    // the scene intensity, 0.933 of the head's size and 0.95 of its lifetime.
    {"FirstWormSegment",
     [](RasterizerBase*) -> SceneElement* {
         Worm* head = parentHead<Worm>();
         scriptRandom({0, 32767, 0, 8192});
         return new WormSegment(head);
     },
     {{11, 19, 31}, 13.5285f, 1e8f, 9.5f, {0.5f, 0.8f, 0.2f}, 0.5f, 0.2f, 0.6f, 2}},
    // Deeper segments copy the parent's colour and intensity; the size stops at 3.
    {"DeeperWormSegment",
     [](RasterizerBase*) -> SceneElement* {
         auto* first = new WormSegment(parentHead<Worm>());
         first->position = {10, 20, 30};
         first->colour = {0.1f, 0.2f, 0.3f};
         first->intensity = 0.7f;
         first->size = 3.1f;
         scriptOffset();
         return new WormSegment(first);
     },
     {{11, 19, 31}, 3, 1e8f, 9.025f, {0.1f, 0.2f, 0.3f}, 0.7f, 0.2f, 0.6f, 3}},
    {"TubifexSegment",
     [](RasterizerBase*) -> SceneElement* {
         Tubifex* head = parentHead<Tubifex>();
         scriptOffset();
         return new TubifexSegment(head);
     },
     {{10.2f, 19.8f, 30.2f}, 8, 1e8f, 5, {1, 0.1784f, 0.1784f}, 0.736f, 0.2f, 0.6f, 2}},
    {"SpinnerSatellite",
     [](RasterizerBase*) -> SceneElement* {
         return new SpinnerSatellite(*parentHead<Spinner>(), 1.0f);
     },
     {{10, 20, 30}, 5, 1e8f, 1e8f, {1, 0.4313f, 1}, 0.5f, 0, 0.6f, 2}},
    // A tail link takes the scene intensity, not its satellite's.
    {"SpinnerTail",
     [](RasterizerBase*) -> SceneElement* {
         auto* satellite = new SpinnerSatellite(*parentHead<Spinner>(), 0.0f);
         satellite->position = {10, 20, 30};
         satellite->intensity = 0.8f;
         scriptOffset();
         return new SpinnerTail(satellite);
     },
     {{10.1f, 19.9f, 30.1f}, 8, 1e8f, 9, {0.0784f, 0.3098f, 0.602f}, 0.5f, 0.2f, 0.6f, 3}},
    // Outside saver and preview mode: 160 wide for 20 seconds; the pictures glow steadily.
    {"TitleLogo",
     [](RasterizerBase* r) -> SceneElement* { return new TitleLogo(r, 328); },
     {{0, 0, 0}, 160, 1e8f, 20, {1, 1, 1}, 0.5f, 0, 1, 1}},
    {"CreditsBanner",
     [](RasterizerBase*) -> SceneElement* { return new CreditsBanner; },
     {{0, 0, 0}, 96, 1e8f, 1e8f, {1, 1, 1}, 0.5f, 0, 1, 1}},
};

class ElementConstructionTest : public ElementTest,
                                public testing::WithParamInterface<ConstructionCase>
{
};
} // namespace

TEST_P(ElementConstructionTest, StartsWithTheValuesOfItsClass)
{
    const ConstructionCase& c = GetParam();
    colourGain = 0.5f;
    const SceneElement& e = *c.make(&rasterizer);
    const Built& x = c.expected;
    EXPECT_TRUE(nearVec3(e.position, x.position, 1e-4f));
    EXPECT_NEAR(e.size, x.size, 1e-4f);
    EXPECT_FLOAT_EQ(e.maxSpeed, x.maxSpeed);
    EXPECT_NEAR(e.lifetime, x.lifetime, 1e-4f);
    const float colour[3] = {x.colour.r, x.colour.g, x.colour.b};
    EXPECT_TRUE(nearFloats(&e.colour.r, colour, 3, 1e-4f));
    EXPECT_FLOAT_EQ(e.intensity, x.intensity);
    EXPECT_FLOAT_EQ(e.flickerLevel, 1.0f);
    EXPECT_FLOAT_EQ(e.flickerStep, x.flickerStep);
    EXPECT_FLOAT_EQ(e.flickerFloor, x.flickerFloor);
    EXPECT_EQ(e.depth, x.depth);
    EXPECT_FLOAT_EQ(e.age, 0.0f);
    EXPECT_FALSE(e.dead);
}

INSTANTIATE_TEST_SUITE_P(Classes, ElementConstructionTest, testing::ValuesIn(constructionCases),
                         nameOf<ConstructionCase>);
