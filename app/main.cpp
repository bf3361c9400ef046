// Start-up: the application object, the main window, the event loop.
#include "U_So_sanh_PS.h"

#include <QApplication>

#ifdef MIRELTA_FIRST_PAINT_PROBE
#include "first_paint_probe.h"
#endif

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirelta"));
    QApplication::setApplicationVersion(QStringLiteral(MIRELTA_VERSION));
    // Ties the window to its desktop entry, and so to its own taskbar entry.
    QApplication::setDesktopFileName(QStringLiteral("org.mirelta.Mirelta"));
    // The window's font is the program's: Qt's own first layouts of a box's
    // text then need no second face loaded.
    QApplication::setFont(TForm1::FormFont());

    // A parentless window is a top-level window with its own taskbar entry.
    // Its creation handler draws the first exercise before it is shown.
    TForm1 form;
    Form1 = &form;
#ifdef MIRELTA_FIRST_PAINT_PROBE
    new FirstPaintProbe(&form); // the start-up benchmark ends at the first paint
#endif
    form.show();

    // Closing the window ends the loop, and the program with it.
    return QApplication::exec();
}
