// Start-up: the application object, the main window, the event loop.
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirelta"));
    QApplication::setApplicationVersion(QStringLiteral(MIRELTA_VERSION));
    // Ties the window to its desktop entry, and so to its own taskbar entry.
    QApplication::setDesktopFileName(QStringLiteral("org.mirelta.Mirelta"));
    // The window's font is the program's: Qt's own first layouts of a box's
    // text then need no second face loaded.
    QApplication::setFont(MainWindow::FormFont());

    // A parentless window is a top-level window with its own taskbar entry.
    // Its creation handler draws the first exercise before it is shown.
    MainWindow window;
    Form1 = &window.Form();
    window.show();

    // Closing the window ends the loop, and the program with it.
    return QApplication::exec();
}
