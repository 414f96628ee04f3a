#pragma once
#include "Colour.h"
#include "DisplayModeList.h"
#include "Image.h"
#include "Matrix4.h"
#include "RasterConstants.h"
#include "Vec3.h"
#include "Vertex.h"
#include <memory>
#include <windows.h>

// The one drawing interface. Plug-ins derive from it and supply the device operations; the base
// supplies display modes, matrices, texture loading, text and selection. Slot order is fixed.
class RasterizerBase
{
  public:
    RasterizerBase();

    // Display modes (slots 0-7).
    virtual int enumDisplayModes();
    virtual const char* displayModeName(int index);
    virtual int applyDisplayModeName(const char* text);
    virtual int setDisplayModeByIndex(int index);
    virtual int setDisplayMode(int width, int height, int bits);
    virtual int restoreDisplayMode();
    virtual bool isCurrentDisplayMode(int width, int height, int bits);
    virtual LRESULT sendPreferredDisplayMode(HWND target);

    // Device (slots 8-9).
    virtual void open(HWND target);
    virtual void close();

    // Frame, camera and features (slots 10-16).
    virtual void clear(bool colour, float r, float g, float b, float a, bool depth,
                       float depthValue);
    virtual void setCamera(const Vec3* eye, const Vec3* target, const Vec3* up, float fieldOfView,
                           float zNear, float zFar);
    virtual void set2DProjection(float x0, float x1, float y0, float y1, float unused0,
                                 float unused1);
    virtual void setViewport(int x, int y, int width, int height);
    virtual void endFrame();
    virtual void enable(int feature);
    virtual void disable(int feature);

    // Primitives (slots 17-27); in select mode the draw slots route to the select slots.
    virtual void beginPrimitives(int kind);
    virtual void endPrimitives();
    virtual void drawTexturedTriangle(const Vertex* a, const Vertex* b, const Vertex* c);
    virtual void drawTriangle(const Vertex* a, const Vertex* b, const Vertex* c);
    virtual void selectTriangle(const Vertex* a, const Vertex* b, const Vertex* c);
    virtual void drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                                  const Vertex* d);
    virtual void drawQuad(const Vertex* a, const Vertex* b, const Vertex* c, const Vertex* d);
    virtual void selectQuad(const Vertex* a, const Vertex* b, const Vertex* c, const Vertex* d);
    virtual void drawTexturedLine(const Vertex* a, const Vertex* b);
    virtual void drawLine(const Vertex* a, const Vertex* b);
    virtual void drawPoint(const Vertex* a);

    // Text (slots 28-30).
    virtual void drawText(int fontId, float x, float y, const char* text, float r1, float g1,
                          float b1, float a1, float r2, float g2, float b2, float a2);
    virtual void drawTextDefault(int fontId, float x, float y, const char* text);
    virtual void drawTextCentred(int fontId, float y, const char* text, float r1, float g1,
                                 float b1, float a1, float r2, float g2, float b2, float a2);

    // Blending and textures (slots 31-34).
    virtual void setBlend(int sourceFactor, int destinationFactor);
    virtual void loadTextureResource(int resourceId, int mipMode, int wrapS, int wrapT,
                                     int magnification, int minification);
    virtual void loadJpegTextureResource(int resourceId, int mipMode, int wrapS, int wrapT,
                                         int magnification, int minification);
    virtual void createTexture(int textureId, int mipMode, Image* image, int wrapS, int wrapT,
                               int magnification, int minification) = 0;

    // Selection (slots 35-38).
    virtual void setRenderMode(int mode);
    virtual void loadName(int name);
    virtual int* getSelectionHits(int* count);
    virtual void resetSelection();

    // State, queries and the world matrix (slots 39-45).
    virtual void setParameter(int key, float value);
    virtual void selectTexture(int stage, int textureId, int environmentMode);
    virtual void setPassThrough(bool on);
    virtual int getMaxTextureSize();
    virtual const char* getDescription();
    virtual void setWorldMatrix(Matrix4 world);
    virtual int getTextureMemory();

    // Declared after the last slot: its entries follow the 46 slots instead of pushing them
    // down, so the saver and every plug-in agree on where each operation is.
    virtual ~RasterizerBase();

    // Non-virtual helpers shared by the plug-ins and the scenes.
    float planeDistance(const Vec3* point) const;
    void drawMotionBlurOverlay(const Colour* c);
    void fillDisplayModeList(HWND target);
    void addDisplayMode(int width, int height, int bits);
    int findNearestDisplayMode(int width, int height, int bits);
    Matrix4& perspective(Matrix4* out, float fieldOfView, float zNear, float zFar);
    Matrix4& lookAt(Matrix4* out, const Vec3* eye, const Vec3* target, const Vec3* up);
    Matrix4& screenProjection(Matrix4* out, float x0, float x1, float y0, float y1, float unused0,
                              float unused1);
    void updateBillboardAxes();
    void viewportSize(float* width, float* height);

    DisplayModeList modes;
    int currentModeIndex = -1;
    // The last camera given to lookAt.
    Vec3 cameraEye = {};
    Vec3 cameraTarget = {};
    Vec3 cameraUp = {};
    // Rows 0-2 of view x world, and the diagonals of a screen-aligned square.
    Vec3 billboardRight = {};
    Vec3 billboardUp = {};
    Vec3 billboardForward = {};
    Vec3 billboardRightPlusUp = {};
    Vec3 billboardRightMinusUp = {};
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    HWND window = nullptr;
    bool fullScreen = false;
    bool selectMode = false;
    int selectionName = 0;
    // 16384 names, allocated on the first use of select mode.
    std::unique_ptr<int[]> hitBuffer;
    int* hitWritePosition = nullptr;
    // projection x view x world, kept up to date by the plug-ins' matrix operations.
    Matrix4 clipMatrix = {};
    Matrix4 projectionMatrix = {};
    Matrix4 viewMatrix = {};
    Matrix4 worldMatrix = {};
    // The gain drawTextDefault draws at. A plug-in has its own copy of the base library and so
    // of colourGain: the program that draws through the object points this at its own.
    const float* textGain = &colourGain;
};
