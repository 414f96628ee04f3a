#pragma once
// The Glide plug-in a card test program is built with (Glide 2 with CARD_TESTS_GLIDE2, else
// Glide 3), opened on a fresh stand-in card in a preview window, with the scene's camera.
#include "ApplicationObject.h"
#include "PluginSettings.h"
#ifdef CARD_TESTS_GLIDE2
#include "Glide2Api.h"
#include "Glide2Rasterizer.h"
#else
#include "Glide3Api.h"
#include "Glide3Rasterizer.h"
#endif
#include "StandInControl.h"

#include <gtest/gtest.h>

#include <memory>

constexpr int cardWindowWidth = 160;
constexpr int cardWindowHeight = 120;
// The camera at the origin looks along z with 90 degrees across the window's height.
constexpr float cameraNearZ = 1.0f;
constexpr float cameraFarZ = 100.0f;

class GlidePluginCardTest : public testing::Test
{
  protected:
#ifdef CARD_TESTS_GLIDE2
    using TestedRasterizer = Glide2Rasterizer;
#else
    using TestedRasterizer = Glide3Rasterizer;
#endif
    void SetUp() override
    {
        setPluginSettings(&settings);
    }

    void TearDown() override
    {
        rasterizer.reset();
        if (window)
            DestroyWindow(window);
        setPluginSettings(nullptr);
    }

    // A fresh card of that name, the plug-in open on a preview window.
    RasterizerBase& opened(const char* card)
    {
        rasterizer.reset();
        standInReset();
        standInSetHardwareName(card);
        if (!window)
            window =
                CreateWindowExA(0, "STATIC", "card", WS_POPUP | WS_VISIBLE, 0, 0, cardWindowWidth,
                                cardWindowHeight, nullptr, nullptr, nullptr, nullptr);
        rasterizer = std::make_unique<TestedRasterizer>(false);
        rasterizer->open(window);
        return *rasterizer;
    }

    static void lookAlongZ(RasterizerBase& r)
    {
        const Vec3 eye = {0, 0, 0};
        const Vec3 target = {0, 0, 1};
        const Vec3 up = {0, 1, 0};
        r.setCamera(&eye, &target, &up, 90.0f, cameraNearZ, cameraFarZ);
        Matrix4 identity;
        setIdentity(&identity);
        r.setWorldMatrix(identity);
    }

    ApplicationObject settings;
    HWND window = nullptr;
    std::unique_ptr<RasterizerBase> rasterizer;
};
