/*
 * Gives each settings test an empty registry tree and a loaded forms library, and lets it open the
 * form, which loads the groups, and close it, which writes them back. stored() and store() read
 * and write the groups without a form. click and drag send the window messages a user's input
 * would.
 */
#include "SettingsFormFixture.h"

#include "FormsLibrary.h"
#include "MessagePump.h"
#include "SettingsRegistry.h"

#include <commctrl.h>

void SettingsFormFixture::SetUp()
{
    // The forms library is set up before any form is built, and the settings tree is deleted so
    // each test starts with nothing stored.
    initialiseForms(GetModuleHandleA(nullptr));
    deleteSettingsTree();
}

void SettingsFormFixture::TearDown()
{
    // The form is released before releaseForms and before the tree is deleted.
    form.reset();
    takeQuitMessage();
    releaseForms();
    deleteSettingsTree();
}

TSettingsForm& SettingsFormFixture::open()
{
    form = std::make_unique<TSettingsForm>(nullptr);
    return *form;
}

void SettingsFormFixture::close()
{
    form->close();
    form.reset();
}

std::unique_ptr<ApplicationObject> SettingsFormFixture::stored()
{
    // The caller owns the object; each call builds a new one, so earlier edits to another copy are
    // not seen.
    return std::make_unique<ApplicationObject>();
}

void SettingsFormFixture::store(ApplicationObject& settings)
{
    settings.saveAll();
}

void click(const Control& control)
{
    // BM_CLICK presses and releases the control, so click handlers run for buttons, check boxes
    // and radio buttons alike.
    SendMessageA(control.handle(), BM_CLICK, 0, 0);
}

void drag(TrackBar& bar, int position)
{
    SendMessageA(bar.handle(), TBM_SETPOS, TRUE, position);
    SendMessageA(GetParent(bar.handle()), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(bar.handle()));
}

std::string panelText(const SliderBox& slider)
{
    // Gives empty text when the slider has no panel, so comparisons with a number fail.
    return slider.valuePanel ? slider.valuePanel->text() : std::string();
}
