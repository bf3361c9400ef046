/*
 * Filters accessibility events so that a box can withhold those it causes itself.
 * KeepFocusSelectionsQuiet registers an observer that installs the filter while accessibility is
 * active and removes it otherwise. A box sets quiet_ around a step, the filter asks KeepsQuiet
 * about each event meanwhile, and the step ends by resetting quiet_.
 */
#include "form_box.h"

namespace {

// Every accessibility event of the program comes here while a screen reader
// listens. Qt has no public way to hand one on to the platform's bridge but
// its own: updateAccessibility() with no handler installed.
void PassOnWhatIsNews(QAccessibleEvent* event)
{
    if (const auto* box = dynamic_cast<const FormBox*>(event->object()); box && box->KeepsQuiet(event->type()))
        return;
    // With the handler still installed, updateAccessibility() would call this function again
    // without end.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassOnWhatIsNews);
}

class ScreenReaderWatch final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        QAccessible::installUpdateHandler(active ? PassOnWhatIsNews : nullptr);
    }
};

} // namespace

void FormBox::KeepFocusSelectionsQuiet()
{
    // Static because Qt keeps the pointer to the observer after this call returns.
    static ScreenReaderWatch watch;
    static const bool installed = [] {
        QAccessible::installActivationObserver(&watch);
        // The observer hears only of changes, so the present state is handed to it here.
        watch.accessibilityActiveChanged(QAccessible::isActive());
        return true;
    }();
    (void)installed;
}

bool FormBox::KeepsQuiet(QAccessible::Event type) const
{
    switch (quiet_) {
    case Quiet::Selection:
        return type == QAccessible::TextSelectionChanged;
    case Quiet::Edits:
        return type == QAccessible::TextRemoved || type == QAccessible::TextInserted;
    case Quiet::Nothing:
        break;
    }
    return false;
}

#if MIRELTA_QUIET_FOCUS_SELECTIONS
void FormBox::focusInEvent(QFocusEvent* event)
{
    quiet_ = Quiet::Selection;
    QLineEdit::focusInEvent(event);
    quiet_ = Quiet::Nothing;
}

void FormBox::focusOutEvent(QFocusEvent* event)
{
    quiet_ = Quiet::Selection;
    QLineEdit::focusOutEvent(event);
    quiet_ = Quiet::Nothing;
}
#endif

void FormBox::AnnounceOnceMore()
{
    if (!QAccessible::isActive())
        return;
    quiet_ = Quiet::Edits;
    const QString value = text();
    setText(QString());
    setText(value);
    // Quiet::Edits holds back removals and insertions only, so this selection is still passed on.
    selectAll();
    quiet_ = Quiet::Nothing;
}
