// The floor Mirelta's start-up is measured against: a window of the same size
// showing one label with the heading text in Lato at 23 px.
#include "first_paint_probe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    window.resize(976, 416);
    QFont font(QStringLiteral("Lato"));
    font.setPixelSize(23);
    QLabel heading(QStringLiteral("So s\u00E1nh hai ph\u00E2n s\u1ED1 sau:"), &window);
    heading.setFont(font);
    heading.move(32, 16);
    new FirstPaintProbe(&window);
    window.show();
    return QApplication::exec();
}
