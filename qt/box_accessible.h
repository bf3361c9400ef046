// What a screen reader is told of a box, in place of Qt's own line-edit
// interface (QAccessibleLineEdit, which Qt does not export). Qt's answers a
// request for the text attributes at an offset with an empty run at that
// offset (Qt 6.4 in Debian 12 and Qt 6.8.2 in Debian 13: every release so
// far); Orca 43 then reads each value twice, the second time without its last
// character. Here one run of attributes covers the whole text, so every value
// is heard whole. The test qt_line_edit says when a Qt release answers one run
// itself: this interface is then for the releases before it alone.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

class BoxAccessible final : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(QLineEdit* box);

    // The interface factory that gives every box this interface (Qt asks the
    // factory installed last first).
    static QAccessibleInterface* ForBox(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The text interface.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* Box() const;
    // Where the box draws its text: left edge of the first character, in its own coordinates.
    int TextLeft() const;
};
