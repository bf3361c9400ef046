// What a screen reader is told of a box. Qt's own line-edit interface answers
// a request for the text attributes at an offset with an empty run, and Orca
// then reads each value twice, the second time without its last character:
// here one run of attributes covers the whole text, so every value is heard
// whole.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

class BoxAccessible final : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(QLineEdit* box);

    // Makes every box of the program speak through this interface, and keeps
    // the selections a box makes as the focus moves from being announced; due once
    // the application exists (installed before it, Qt's own is asked first).
    static void InstallFactory();

    // Tells a screen reader the box's name, value and description once more
    // (its text written again, and selected as the focus would), without the
    // removal and insertion that this takes being heard.
    static void TellAgain(QLineEdit* box);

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
