#include "screen_reader.h"

#include "box_accessible.h"
#include "form_box.h"

#include <QAccessible>
#include <QApplication>

namespace {

// Every accessibility event of the program comes here while a screen reader
// listens. Qt has no public way to hand one on to the platform's bridge but
// its own: updateAccessibility() with no handler installed.
void PassOnWhatIsNews(QAccessibleEvent* event)
{
    if (const auto* box = dynamic_cast<const FormBox*>(event->object()); box && box->KeepsQuiet(event->type()))
        return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassOnWhatIsNews);
}

// Qt keeps the interface it first made for a widget, also before any screen
// reader listened (the events of a box's making ask for one): a box's earlier
// interface is let go, so that the next request gets the box's own.
void GiveBoxesTheirOwnInterface()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!dynamic_cast<FormBox*>(widget))
            continue;
        QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
        if (known && !dynamic_cast<BoxAccessible*>(known))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
}

class ScreenReaderWatch final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active && !factoryInstalled_) {
            QAccessible::installFactory(BoxAccessible::ForBox);
            factoryInstalled_ = true;
            GiveBoxesTheirOwnInterface();
        }
        QAccessible::installUpdateHandler(active ? PassOnWhatIsNews : nullptr);
    }

private:
    bool factoryInstalled_ = false;
};

} // namespace

void FollowScreenReaders()
{
    static ScreenReaderWatch watch;
    static const bool installed = [] {
        QAccessible::installActivationObserver(&watch);
        watch.accessibilityActiveChanged(QAccessible::isActive());
        return true;
    }();
    (void)installed;
}
