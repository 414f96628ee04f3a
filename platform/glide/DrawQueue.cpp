/*
 * Collects set-up primitives and clears in per-kind record lists and draws them later on a worker
 * pool. Each addTriangle, addPolygon, addLine, addPoint and addClear call appends a record, and
 * bin() then pushes one packed command, holding the kind and the record's index, into every 16-row
 * band the primitive's rows touch. finish() hands drawBand and the band count to the pool. Each
 * band walks its commands in the order they were added, prefetching records a little ahead and
 * writing only its own rows. After that, every list is emptied, so indices from addShade and the
 * add calls hold only until the next finish().
 */
#include "DrawQueue.h"

#include <algorithm>
#include <emmintrin.h>
#include <xmmintrin.h>

namespace {
// Rows a band: small enough that the bands of a frame outnumber the threads several times
// over, large enough that a primitive rarely touches more than two.
constexpr int bandRows = 16;
// Primitives queued before they are drawn whatever comes next, so the queue stays bounded.
constexpr size_t queueLimit = 1u << 16;
// The kind sits in bits 28 and up and the record index in the low 28 bits.
constexpr int kindShift = 28;
constexpr size_t prefetchAhead = 2;
constexpr int cacheLine = 64;
// Four 64-byte lines: the first 256 bytes of each record are prefetched.
constexpr int recordLines = 4;
constexpr std::uint32_t indexMask = (1u << kindShift) - 1;
// The calling thread draws too.
constexpr unsigned maxWorkers = 15;

enum CommandKind : int
{
    CommandTriangle,
    CommandLine,
    CommandPoint,
    CommandClear,
    CommandPolygon,
};

// Eight pixels at a time from a column that is a multiple of four, where the pattern starts.
void fillRow(std::uint16_t* row, const std::uint16_t* pattern, int from, int to)
{
    int x = from;
    // Single pixels up to a column that is a multiple of four, so each 8-wide store starts on
    // pattern[0]. Example: from 5 to 30 writes 5..7 singly, stores 8..15 and 16..23, then writes
    // 24..29 singly.
    for (; x < to && (x & 3) != 0; ++x)
        row[x] = pattern[x & 3];
    const __m128i eight =
        _mm_setr_epi16(static_cast<short>(pattern[0]), static_cast<short>(pattern[1]),
                       static_cast<short>(pattern[2]), static_cast<short>(pattern[3]),
                       static_cast<short>(pattern[0]), static_cast<short>(pattern[1]),
                       static_cast<short>(pattern[2]), static_cast<short>(pattern[3]));
    // Unaligned stores, since the row pointer has no alignment guarantee.
    for (; x + 8 <= to; x += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), eight);
    for (; x < to; ++x)
        row[x] = pattern[x & 3];
}

void fill(const ClearSetup& c, const BandTarget& band)
{
    // The rows are clipped to this band, so a clear that spans several bands is split among them
    // without overlap. The columns use the rectangle as it is, and the pattern row is chosen by y
    // & 3.
    const int top = std::max(c.rect.minY, band.top);
    const int bottom = std::min(c.rect.maxY, band.bottom);
    for (int y = top; y < bottom; ++y)
        fillRow(band.pixels + static_cast<size_t>(y) * band.stride, c.pattern[y & 3], c.rect.minX,
                c.rect.maxX);
}
} // namespace

void DrawQueue::resize(int w, int h)
{
    width = w;
    height = h;
    // Rounds up so a partial last band exists: a height of 600 gives 38 bands, the last covering
    // rows 592..599.
    bands.resize(static_cast<size_t>((h + bandRows - 1) / bandRows));
}

void DrawQueue::startWorkers()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const unsigned cores = system.dwNumberOfProcessors;
    // One worker per core beyond the first, at most 15: 8 cores give 7 workers, and a single core
    // gives none.
    workers.start(static_cast<int>(std::min(cores > 1 ? cores - 1 : 0u, maxWorkers)));
}

void DrawQueue::stopWorkers()
{
    workers.stop();
}

int DrawQueue::addShade(const ShadeState& shade)
{
    shades.push_back(shade);
    // Shades are never deduplicated: each call adds an entry, and its index stays valid until
    // finish() clears the list.
    return static_cast<int>(shades.size() - 1);
}

void DrawQueue::addTriangle(const TriangleSetup& t, int shade, std::uint16_t* pixels)
{
    triangles.push_back({t, shade, pixels});
    bin(CommandTriangle, triangles.size() - 1, t.bounds.minY, t.bounds.maxY);
}

void DrawQueue::addPolygon(const PolygonSetup& p, int shade, std::uint16_t* pixels)
{
    // The polygon's variable-length parts are stored in polygonParts, and only the handle that add
    // returns goes into the record.
    polygons.push_back({polygonParts.add(p), shade, pixels});
    bin(CommandPolygon, polygons.size() - 1, p.bounds.minY, p.bounds.maxY);
}

void DrawQueue::addLine(const LineSetup& l, int shade, std::uint16_t* pixels)
{
    lines.push_back({l, shade, pixels});
    bin(CommandLine, lines.size() - 1, l.bounds.minY, l.bounds.maxY);
}

void DrawQueue::addPoint(const PointSetup& p, int shade, std::uint16_t* pixels)
{
    points.push_back({p, shade, pixels});
    // A point covers the single row p.y.
    bin(CommandPoint, points.size() - 1, p.y, p.y + 1);
}

void DrawQueue::addClear(const ClearSetup& c, std::uint16_t* pixels)
{
    clears.push_back({c, 0, pixels});
    bin(CommandClear, clears.size() - 1, c.rect.minY, c.rect.maxY);
}

// Rows top <= y < bottom, already inside the buffer.
void DrawQueue::bin(int kind, size_t index, int top, int bottom)
{
    // Kind 4 shifted by 28 is 0x40000000; OR-ing in index 5 gives 0x40000005.
    const auto command =
        static_cast<std::uint32_t>(kind) << kindShift | static_cast<std::uint32_t>(index);
    // Every band from the one holding top through the one holding bottom - 1. Example: rows 20..39
    // go into bands 1 and 2, and band 3 starts at row 48, past bottom 40.
    for (int b = top / bandRows; b * bandRows < bottom; ++b)
        bands[static_cast<size_t>(b)].push_back(command);
    // Counts primitives, not band entries, so a primitive spanning several bands counts once
    // towards isFull().
    ++commands;
}

bool DrawQueue::isFull() const
{
    return commands >= queueLimit;
}

void DrawQueue::finish()
{
    // With nothing queued, the pool is not woken.
    if (commands == 0)
        return;
    workers.run(static_cast<int>(bands.size()), drawBand, this);
    // The bins keep their capacity, and everything is cleared only after all bands have drawn,
    // because drawBand reads these lists from other threads.
    for (auto& band : bands)
        band.clear();
    shades.clear();
    triangles.clear();
    polygons.clear();
    polygonParts.clear();
    lines.clear();
    points.clear();
    clears.clear();
    commands = 0;
}

// The records a band reads were written by another thread: each is fetched a few commands ahead.
void DrawQueue::drawBand(void* queue, int index)
{
    const auto* q = static_cast<const DrawQueue*>(queue);
    // The stride is the buffer width, since rows are packed. The last band stops at height, so
    // with a height of 600, band 37 covers rows 592..599.
    const BandTarget band = {nullptr, q->width, index * bandRows,
                             std::min((index + 1) * bandRows, q->height)};
    const std::vector<std::uint32_t>& commands = q->bands[static_cast<size_t>(index)];
    for (size_t i = 0; i < commands.size(); ++i) {
        // Fetches the record used two commands from now, so its cache lines are likely loaded when
        // its turn comes.
        if (i + prefetchAhead < commands.size())
            q->prefetch(commands[i + prefetchAhead]);
        q->drawCommand(commands[i], band);
    }
}

void DrawQueue::prefetch(std::uint32_t command) const
{
    const size_t index = command & indexMask;
    const char* record = nullptr;
    switch (static_cast<int>(command >> kindShift)) {
    case CommandTriangle:
        record = reinterpret_cast<const char*>(&triangles[index]);
        break;
    case CommandLine:
        record = reinterpret_cast<const char*>(&lines[index]);
        break;
    case CommandPolygon:
        record = reinterpret_cast<const char*>(&polygons[index]);
        // A polygon's vertex data lives apart from its record, so it is prefetched too.
        polygonParts.prefetch(polygons[index].setup);
        break;
    // Points and clears are not prefetched.
    default:
        return;
    }
    for (int line = 0; line < recordLines; ++line)
        _mm_prefetch(record + line * cacheLine, _MM_HINT_T0);
}

void DrawQueue::drawCommand(std::uint32_t command, BandTarget band) const
{
    const size_t index = command & indexMask;
    switch (static_cast<int>(command >> kindShift)) {
    case CommandTriangle: {
        const Queued<TriangleSetup>& t = triangles[index];
        // Each record carries its own target buffer, so the band's pixel pointer is set per
        // command on this by-value copy.
        band.pixels = t.pixels;
        SoftwareRasterizer::triangle(t.setup, shades[static_cast<size_t>(t.shade)], band);
        break;
    }
    case CommandLine: {
        const Queued<LineSetup>& l = lines[index];
        band.pixels = l.pixels;
        SoftwareRasterizer::line(l.setup, shades[static_cast<size_t>(l.shade)], band);
        break;
    }
    case CommandPolygon: {
        const Queued<PolygonRecord>& p = polygons[index];
        band.pixels = p.pixels;
        SoftwareRasterizer::polygon(polygonParts.shape(p.setup),
                                    shades[static_cast<size_t>(p.shade)], band);
        break;
    }
    case CommandPoint: {
        const Queued<PointSetup>& p = points[index];
        band.pixels = p.pixels;
        SoftwareRasterizer::point(p.setup, shades[static_cast<size_t>(p.shade)], band);
        break;
    }
    // The only kind left is CommandClear.
    default:
        band.pixels = clears[index].pixels;
        fill(clears[index].setup, band);
        break;
    }
}
