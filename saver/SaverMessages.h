#pragma once

// WM_USER traffic between instances of the saver and with the settings program.
enum SaverMessage : unsigned
{
    queryRunMode = 6401, // wParam of WM_USER: what is the running instance doing?
    replyFullScreenOrPreview = 6402,
    replyScreenSaverWindow = 6403, // also: a settings-program preview
    replyPasswordChange = 6405,
    closeRequestParameter = 291, // both WM_CLOSE parameters of a close request from outside
    // wParam of WM_USER to a preview, lParam the window to answer with WM_COPYDATA.
    displayModeListRequest = 0x9900,
    preferredDisplayModeRequest = 0x9901,
};
