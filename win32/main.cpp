// Start-up: the common controls, the main window, the message loop.
#include "main_window.h"

#include <windows.h>
#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // Version 6 of the common controls comes with the manifest: visual styles.
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&classes);

    // A top-level window with no owner: its own button on the taskbar. Its
    // creation handler draws the first exercise before it is shown.
    mirelta::win32::MainWindow window(instance);
    if (!window.Handle())
        return 1;
    Form1 = &window.Form();
    ShowWindow(window.Handle(), showCommand);
    UpdateWindow(window.Handle());

    // Closing the window ends the loop, and the program with it.
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            return 1;
        if (!window.PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
