#pragma once
#include <cstdint>
#include <vector>

// Front and back colour buffer of the open window, RGB 565, rows top first.
class FrameBuffers
{
  public:
    // Drawing queued for the buffers: finished before any of their pixels is read.
    class PendingDrawing
    {
      public:
        virtual void finish() = 0;

      protected:
        ~PendingDrawing() = default;
    };

    void setPendingDrawing(PendingDrawing* drawing) { pending = drawing; }
    void allocate(int width, int height);
    void release();
    void swap() { frontIndex = 1 - frontIndex; }
    bool isOpen() const { return width > 0; }

    // 0 front, 1 back, with every queued primitive drawn; null when nothing is open.
    std::uint16_t* buffer(int which);
    // The same buffer to queue drawing into, as it stands.
    std::uint16_t* drawingTarget(int which);
    // Copies a rectangle of one buffer; false (and nothing copied) when it leaves the buffer.
    bool readRegion(int which, int x, int y, int w, int h, int strideBytes, void* out);

    int width = 0;
    int height = 0;

  private:
    std::vector<std::uint16_t> pixels[2];
    int frontIndex = 0;
    PendingDrawing* pending = nullptr;
};
