/*
 * Defines the base library's process-wide globals with their start-up values, and
 * resetRastbaseState assigns each of them those same values again.
 */
#include "RastbaseState.h"
#include "ClipPolygon.h"
#include "Colour.h"
#include "DisplayApi.h"
#include "ErrorBox.h"
#include "Font.h"
#include "JpegDecoder.h"
#include "SinCosTables.h"
#include <algorithm>
#include <iterator>

// Every process-wide value of the base library lives here, beside its reset.
float colourGain = 1.0f;
float cosTable[sinCosTableSize] = {};
float sinTable[sinCosTableSize] = {};
DisplayApi displayApi = {EnumDisplaySettingsA, ChangeDisplaySettingsA};
ErrorBoxFunction errorBoxFunction = systemErrorBox;
std::unique_ptr<Font> fontList;
ClipVertexPool clipVertexPool = {};
float* clipScratchList[clipMaxVertices] = {};
ProcessorView jpegProcessorView = actualProcessor;

// Each assignment repeats an initialiser above, so a new global or a changed start value needs the
// same change in both places. Resetting fontList destroys the list it owns.
void resetRastbaseState()
{
    colourGain = 1.0f;
    std::fill(std::begin(cosTable), std::end(cosTable), 0.0f);
    std::fill(std::begin(sinTable), std::end(sinTable), 0.0f);
    displayApi = {EnumDisplaySettingsA, ChangeDisplaySettingsA};
    errorBoxFunction = systemErrorBox;
    fontList.reset();
    clipVertexPool = {};
    std::fill(std::begin(clipScratchList), std::end(clipScratchList), nullptr);
    jpegProcessorView = actualProcessor;
}
