// What a screen reader is told of a box, where Qt's own line-edit interface
// misleads it. That interface (QAccessibleLineEdit, which Qt does not export)
// answers a request for the text attributes at an offset with an empty run at
// that offset; Orca then reads each value twice, the second time without its
// last character. Heard with Qt 6.4 (Debian 12, Orca 43); with Qt 6.8 (Debian
// 13, Orca 48) Qt's own interface is heard whole, and this one is not built.
// Here one run of attributes covers the whole text, so every value is heard
// whole. The Qt releases between are taken to need it until heard.
#pragma once

#include <QtGlobal>

#define MIRELTA_OWN_BOX_ACCESSIBLE (QT_VERSION < QT_VERSION_CHECK(6, 8, 0))

#if MIRELTA_OWN_BOX_ACCESSIBLE
#include <QAccessibleWidget>

class QLineEdit;

class BoxAccessible final : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(QLineEdit* box);

    // Makes every box of the program speak through this interface; due once
    // the application exists (installed before it, Qt's own is asked first).
    static void InstallFactory();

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
#endif
