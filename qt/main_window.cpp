#include "main_window.h"

#include "form_box.h"
#include "screen_reader.h"
#include "window_geometry.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;
using mirelta::form::ControlId;
using mirelta::form::ControlKind;
using mirelta::form::ControlLayout;
using mirelta::form::kControls;
using mirelta::form::kWindow;

namespace {

QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString ToQString(std::string_view latin1)
{
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

QRect ToQRect(const mirelta::form::Bounds& bounds)
{
    return {bounds.left, bounds.top, bounds.width, bounds.height};
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
    , form_(*this)
{
    FollowScreenReaders();
    setObjectName(u"TForm1"_s);
    setFont(FormFont());
    setBackgroundRole(QPalette::Button);
    resize(kWindow.clientWidth, kWindow.clientHeight);

    // Created in the table's order, which is also the stacking order.
    for (const ControlLayout& entry : kControls)
        controls_[mirelta::form::IndexOf(entry.id)] = MakeControl(entry);
    const auto& cycle = mirelta::form::TabCycle();
    for (std::size_t i = 1; i < cycle.size(); ++i)
        setTabOrder(controls_[IndexOf(cycle[i - 1])], controls_[IndexOf(cycle[i])]);

    setWindowTitle(ToQString(kWindow.caption));
    FitLabelsToText();
    PlaceOnScreen();

    // The creation event.
    form_.FormCreate();
}

QWidget* MainWindow::MakeControl(const ControlLayout& entry)
{
    QWidget* control = nullptr;
    switch (entry.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(this);
        label->setAlignment((entry.align == mirelta::form::TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft)
                            | Qt::AlignTop);
        label->setText(ToQString(entry.text));
        // The bars' own red is a background that visual styles leave unpainted,
        // and Qt's styles always are on: labels stay transparent.
        control = label;
        break;
    }
    case ControlKind::Edit: {
        auto* box = new FormBox(this);
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(kWindow.boxMaxLength);
        box->setAccessibleName(ToQString(entry.accessibleName));
        control = box;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(this);
        button->setText(ToQString(entry.text));
        // Never the default button: Enter presses it only while it has the focus.
        button->setAutoDefault(true);
        const ClickHandler handler = ClickHandlerOf(entry.id);
        connect(button, &QPushButton::clicked, this, [this, handler] { (form_.*handler)(); });
        control = button;
        break;
    }
    }
    control->setObjectName(ToQString(entry.name));
    control->setGeometry(ToQRect(entry.bounds));
    return control;
}

QFont MainWindow::FormFont()
{
    // Asking for a face that is not installed sends the font matcher on a
    // costly search for substitutes; asking only for one that is installed
    // gives the same face for much less of the start-up.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& wanted : {ToQString(kWindow.fontFace), u"Lato"_s})
            if (installed.contains(wanted))
                return wanted;
        return ToQString(kWindow.fontFace); // neither: the platform's default face stands in
    }();
    QFont font(family);
    font.setPixelSize(kWindow.fontPixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

void MainWindow::FitLabelsToText()
{
    // The table gives each label the size of its text in the original face;
    // the face used here differs, so labels take their text's own size.
    for (const ControlLayout& entry : kControls) {
        if (entry.kind != ControlKind::Label)
            continue;
        QWidget* label = controls_[IndexOf(entry.id)];
        const QFontMetricsF metrics(label->font());
        const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(ToQString(entry.text))));
        const int height = static_cast<int>(std::ceil(metrics.height()));
        label->setGeometry(ToQRect(mirelta::form::FitLabelToText(entry.bounds, entry.align, width, height)));
    }
}

void MainWindow::PlaceOnScreen()
{
    // On the screen the window opens on. Before the first show the frame is
    // not known on X11, so this centres the client area.
    const QScreen* desktop = screen();
    if (!desktop)
        return;
    const QRect area = desktop->availableGeometry();
    const QRect frame = frameGeometry();
    const auto corner = mirelta::form::CentredPlacement(frame.width(), frame.height(),
                                                        {area.left(), area.top(), area.width(), area.height()});
    move(corner.x, corner.y);
}

QLineEdit* MainWindow::Box(ControlId box) const
{
    return static_cast<QLineEdit*>(controls_[IndexOf(box)]);
}

void MainWindow::SetText(ControlId box, std::u16string_view text)
{
    // setText, not clear(): clear() is an undoable edit, and the undo history of a
    // box that pupils paste into would grow for as long as the program runs.
    Box(box)->setText(ToQString(text));
}

std::u16string MainWindow::Text(ControlId box) const
{
    // The box's own UTF-16 code units, untouched: marking compares them exactly.
    const QString text = Box(box)->text();
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

void MainWindow::SetDescription(ControlId control, std::u16string_view description)
{
    QWidget* widget = controls_[IndexOf(control)];
    widget->setAccessibleDescription(ToQString(description));
    // Told to screen readers as it happens, so that a box that has the focus
    // is heard with its new description.
    QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void MainWindow::Announce(std::u16string_view)
{
    // Nothing to add: "OK" hides itself, the focus goes on to the verdict box,
    // and a screen reader reads the box with its description.
}

void MainWindow::SetVisible(ControlId control, bool visible)
{
    QWidget* widget = controls_[IndexOf(control)];
    const bool hadFocus = widget->hasFocus();
    widget->setVisible(visible);
    // A box that takes the focus from a control hidden under it was written
    // before the focus came: Orca announces a box that gets the focus only if
    // the focus event reaches it after the box's new text, and said only the
    // value ("Sai selected Sai"; Orca 43.1 with Qt 6.4, Debian 12; Orca 48.1
    // with Qt 6.8, Debian 13, has not been heard without this). So its text
    // is told again once the handler has run and the focus has settled there,
    // and the box is heard whole.
    if (hadFocus && !visible && QAccessible::isActive())
        QTimer::singleShot(0, this, [this] {
            if (auto* box = dynamic_cast<FormBox*>(focusWidget()))
                box->AnnounceOnceMore();
        });
}

void MainWindow::MakeActiveControl(ControlId control)
{
    // Takes the focus now if the window is active, else when it next becomes so.
    controls_[IndexOf(control)]->setFocus(Qt::OtherFocusReason);
}

void MainWindow::CloseWindow()
{
    close();
}
