#pragma once
#include "PolygonParts.h"
#include "SoftwareRasterizer.h"
#include "WorkerPool.h"

#include <cstdint>
#include <vector>

// A rectangle filled with a 4 x 4 pattern of 565 pixels, by y & 3 and x & 3.
struct ClearSetup
{
    ClipRect rect;
    std::uint16_t pattern[4][4];
};

// Primitives set up on the calling thread, kept in the bins of the bands of rows they touch,
// in the order they came, until finish() draws the bands side by side on the worker threads.
// A band's primitives are drawn in order, so blending sees what was drawn before it.
class DrawQueue
{
  public:
    // Bands for buffers of this size; nothing may be queued.
    void resize(int width, int height);
    void startWorkers();
    void stopWorkers();

    // The index of a pipeline state the following primitives use.
    int addShade(const ShadeState& shade);
    void addTriangle(const TriangleSetup& t, int shade, std::uint16_t* pixels);
    void addPolygon(const PolygonSetup& p, int shade, std::uint16_t* pixels);
    void addLine(const LineSetup& l, int shade, std::uint16_t* pixels);
    void addPoint(const PointSetup& p, int shade, std::uint16_t* pixels);
    void addClear(const ClearSetup& c, std::uint16_t* pixels);
    // So much is queued that it should be drawn before more is added.
    bool isFull() const;
    // Draws everything queued and forgets it, shades included.
    void finish();

  private:
    template <class Setup> struct Queued
    {
        Setup setup;
        int shade;
        std::uint16_t* pixels;
    };

    static void drawBand(void* queue, int band);
    void drawCommand(std::uint32_t command, BandTarget band) const;
    void prefetch(std::uint32_t command) const;
    void bin(int kind, size_t index, int top, int bottom);

    std::vector<ShadeState> shades;
    std::vector<Queued<TriangleSetup>> triangles;
    std::vector<Queued<PolygonRecord>> polygons;
    PolygonParts polygonParts;
    std::vector<Queued<LineSetup>> lines;
    std::vector<Queued<PointSetup>> points;
    std::vector<Queued<ClearSetup>> clears;
    // Per band, the commands in order: kind in the top bits, index in its list below.
    std::vector<std::vector<std::uint32_t>> bands;
    size_t commands = 0;
    int width = 0;
    int height = 0;
    WorkerPool workers;
};
