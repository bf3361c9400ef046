// The floor Mirelta's start-up is measured against: a window of the same size
// showing one label with the heading text in Lato at 23 px. The first-paint
// probe is linked in beside it, as beside the real program.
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
    window.show();
    return QApplication::exec();
}
