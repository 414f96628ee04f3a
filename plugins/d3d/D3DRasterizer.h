/*
 * Declares the Direct3D 7 rasterizer and the table entry it keeps for each texture. Textures live
 * in a fixed table of up to maxTextures entries, filled from the front and searched by id. The
 * device interfaces are raw pointers, and the index list is owned here, while VertexBatch only
 * holds write positions into it and into the locked vertex buffer. beginPrimitives opens a batch,
 * the draw calls fill it, and endPrimitives draws it with primitiveType; the accessors at the end
 * expose the device choice and the texture table read-only.
 */
#pragma once
#include "D3dx.h"
#include "RasterizerBase.h"
#include "VertexBatch.h"

#include <memory>

// A texture made by createTexture, with the filters selectTexture gives stage 0.
struct D3DTextureEntry
{
    // The id given to createTexture and compared by entryFor; an entry whose texture is null is
    // never matched.
    int textureId;
    IDirectDrawSurface7* texture;
    D3DTEXTUREMINFILTER minification;
    D3DTEXTUREMAGFILTER magnification;
    D3DTEXTUREMIPFILTER mip;
};

// The rasterizer of mv_d3d_rast: Direct3D 7 on a context of our utility library, on the device
// the settings name. Primitives are gathered into one vertex buffer and index list per batch
// and drawn with one call. The transform is the same clip matrix as on the other plug-ins.
class D3DRasterizer : public RasterizerBase
{
  public:
    // Once this many ids are in use, createTexture for a new id returns without making a texture.
    static constexpr int maxTextures = 1024;

    explicit D3DRasterizer(bool fullScreen);
    ~D3DRasterizer() override;

    void open(HWND target) override;
    void close() override;
    void clear(bool colour, float r, float g, float b, float a, bool depth,
               float depthValue) override;
    void setCamera(const Vec3* eye, const Vec3* target, const Vec3* up, float fieldOfView,
                   float zNear, float zFar) override;
    void set2DProjection(float x0, float x1, float y0, float y1, float unused0,
                         float unused1) override;
    void setViewport(int x, int y, int width, int height) override;
    void endFrame() override;
    void enable(int feature) override;
    void disable(int feature) override;
    void beginPrimitives(int kind) override;
    void endPrimitives() override;
    void drawTexturedTriangle(const Vertex* a, const Vertex* b, const Vertex* c) override;
    void drawTriangle(const Vertex* a, const Vertex* b, const Vertex* c) override;
    void drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                          const Vertex* d) override;
    void drawQuad(const Vertex* a, const Vertex* b, const Vertex* c, const Vertex* d) override;
    void drawTexturedLine(const Vertex* a, const Vertex* b) override;
    void drawLine(const Vertex* a, const Vertex* b) override;
    void drawPoint(const Vertex* a) override;
    void setBlend(int sourceFactor, int destinationFactor) override;
    void createTexture(int textureId, int mipMode, Image* image, int wrapS, int wrapT,
                       int magnification, int minification) override;
    void selectTexture(int stage, int textureId, int environmentMode) override;
    int getMaxTextureSize() override;
    const char* getDescription() override;
    void setWorldMatrix(Matrix4 world) override;
    int getTextureMemory() override;

    int deviceIndex() const { return chosenDevice; }
    int textureCount() const { return usedTextures; }
    // No bounds check: index must be below textureCount().
    const D3DTextureEntry& textureEntry(int index) const { return textures[index]; }
    IDirect3DDevice7* d3dDevice() const { return device; }

  private:
    void createContext();
    void createBuffers();
    void setStartStates();
    void loadTransforms();
    void lockBatch();
    void drawBatch();
    void addToBatch(const Vertex* const* corners, int cornerCount, const int* pattern,
                    int patternCount, bool textured);
    D3DTextureEntry* entryFor(int textureId);
    void releaseObjects();

    int currentTextureId = 0;
    int currentTextureMode = 0;
    // Entries below this count are in use; the shown code only ever raises it.
    int usedTextures = 0;
    D3DTextureEntry textures[maxTextures] = {};
    // Set by beginPrimitives and read by drawBatch: point lists are drawn without the index list,
    // every other type with it.
    D3DPRIMITIVETYPE primitiveType = D3DPT_TRIANGLELIST;
    int chosenDevice = -1;
    ID3DXContext* context = nullptr;
    IDirect3DDevice7* device = nullptr;
    IDirect3D7* direct3D = nullptr;
    IDirectDraw7* directDraw = nullptr;
    IDirect3DVertexBuffer7* vertexBuffer = nullptr;
    // Handed to batch.start for every batch, so each batch writes its indices from the front
    // again.
    std::unique_ptr<WORD[]> indexBuffer;
    // Open only between a successful lockBatch and the next drawBatch.
    VertexBatch batch;
    bool d3dxStarted = false;
};
