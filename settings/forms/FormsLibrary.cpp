/*
 * Sets up and tears down the form layer's process-wide state. initialiseForms loads the common
 * controls, records the instance and screen resolution, makes the normal and bold fonts and
 * registers the classes, doing nothing once ready. Controls built later read these through forms()
 * and scale layout pixels with scaledToScreen. releaseForms unregisters the classes, deletes the
 * fonts and resets the state, so a later initialiseForms starts afresh.
 */
#include "FormsLibrary.h"

#include "Application.h"
#include "Container.h"

#include <commctrl.h>

#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {
// The layer's classes that are common controls under the names the form library gives them.
struct Superclass
{
    const char* name;
    const char* base;
};

constexpr Superclass superclasses[] = {
    {"TPageControl", WC_TABCONTROLA},
    {"TTrackBar", TRACKBAR_CLASSA},
    {"TButton", "BUTTON"},
    {"TCheckBox", "BUTTON"},
    {"TRadioButton", "BUTTON"},
    {"TComboBox", "COMBOBOX"},
    {"TEdit", "EDIT"},
    {"TLabel", "STATIC"},
};
// Sizes baseProcedures and the procedure table, so both follow the superclasses list.
constexpr int superclassCount = static_cast<int>(std::size(superclasses));

// Classes of the layer's own, all served by the container procedure.
constexpr const char* containerClasses[] = {"TTabSheet", "TPanel", "TGroupBox"};
constexpr const char* applicationClass = "TApplication";
constexpr int fontHeight = -11;
// Loaded with the program: InitCommonControls is imported from it.
constexpr const char* commonControlsLibrary = "comctl32.dll";

struct FormsState
{
    FormsLibrary library;
    // Each superclass's original window procedure, at its index in superclasses.
    WNDPROC baseProcedures[superclassCount] = {};
    std::vector<std::string> ownClasses;
};

FormsState state;

template <int I>
LRESULT CALLBACK superclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(state.baseProcedures[I], window, message, wParam, lParam);
}

template <int... I> constexpr auto superclassProcedures(std::integer_sequence<int, I...>)
{
    return std::array<WNDPROC, sizeof...(I)>{superclassProcedure<I>...};
}

void registerSuperclasses()
{
    // Built at compile time: procedures[i] is superclassProcedure<i>.
    constexpr auto procedures =
        superclassProcedures(std::make_integer_sequence<int, superclassCount>());
    for (int i = 0; i < superclassCount; ++i) {
        WNDCLASSEXA info = {};
        info.cbSize = sizeof info;
        GetClassInfoExA(nullptr, superclasses[i].base, &info);
        // The base procedure is saved before info is reused, and each superclass window forwards
        // to it.
        state.baseProcedures[i] = info.lpfnWndProc;
        info.lpfnWndProc = procedures[i];
        info.hInstance = state.library.instance;
        info.lpszClassName = superclasses[i].name;
        RegisterClassExA(&info);
    }
}

void registerOwnClass(const char* name, WNDPROC procedure)
{
    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    info.style = CS_DBLCLKS;
    info.lpfnWndProc = procedure;
    info.hInstance = state.library.instance;
    info.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    info.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    info.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    info.lpszClassName = name;
    // Only classes this call registered are kept for unregistering; a failed or repeated
    // registration adds nothing.
    if (RegisterClassExA(&info))
        state.ownClasses.push_back(name);
}

int screenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    // The screen's vertical pixels per inch drive every later scaling.
    int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dotsPerInch;
}

// InitCommonControlsEx came with the common controls of Internet Explorer 3; the first
// Windows 95 and NT 4.0 have only InitCommonControls, which registers the same classes.
void initialiseCommonControls()
{
    using InitialiseEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto initialiseEx = reinterpret_cast<InitialiseEx>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA(commonControlsLibrary), "InitCommonControlsEx")));
    INITCOMMONCONTROLSEX controls = {sizeof controls,
                                     ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    // Falls back when the export is missing or reports failure.
    if (!initialiseEx || !initialiseEx(&controls))
        InitCommonControls();
}

HFONT makeFont(int weight)
{
    // The negative height asks for the character height rather than the cell height, scaled from
    // layout to screen pixels.
    return CreateFontA(scaledToScreen(fontHeight), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, formFontName);
}
} // namespace

void initialiseForms(HINSTANCE instance)
{
    if (state.library.ready)
        return;
    initialiseCommonControls();
    state.library.instance = instance;
    state.library.pixelsPerInch = screenPixelsPerInch();
    state.library.font = makeFont(FW_NORMAL);
    state.library.boldFont = makeFont(FW_BOLD);
    registerSuperclasses();
    for (const char* name : containerClasses)
        registerOwnClass(name, Container::procedure);
    registerOwnClass(applicationClass, Application::procedure);
    state.library.ready = true;
}

void registerFormClass(const char* name)
{
    WNDCLASSEXA known = {};
    known.cbSize = sizeof known;
    // Forms share a class by name: the first form of a class registers it with the container
    // procedure, later ones find it already known.
    if (!GetClassInfoExA(state.library.instance, name, &known))
        registerOwnClass(name, Container::procedure);
}

void releaseForms()
{
    if (!state.library.ready)
        return;
    for (const std::string& name : state.ownClasses)
        UnregisterClassA(name.c_str(), state.library.instance);
    for (const Superclass& superclass : superclasses)
        UnregisterClassA(superclass.name, state.library.instance);
    DeleteObject(state.library.font);
    DeleteObject(state.library.boldFont);
    // Resetting clears ready and the saved procedures, so initialiseForms can run again.
    state = FormsState();
}

const FormsLibrary& forms()
{
    return state.library;
}

int scaledToScreen(int designPixels)
{
    // MulDiv rounds to the nearest; with designPixelsPerInch at 96 and a screen at 144 pixels per
    // inch, 20 layout pixels become 30.
    return MulDiv(designPixels, state.library.pixelsPerInch, designPixelsPerInch);
}

// With the design at 96 and the screen at 144, a control from 10 to 24 becomes 15 to 36, and a
// neighbour starting at 24 also starts at 36.
RECT scaledToScreen(const RECT& design)
{
    // Edges, not sizes, are scaled, so controls that meet at 96 still meet.
    return {scaledToScreen(design.left), scaledToScreen(design.top), scaledToScreen(design.right),
            scaledToScreen(design.bottom)};
}
