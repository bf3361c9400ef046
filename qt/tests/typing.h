// Typing any text, as a keyboard or an input method delivers it: one key
// event a character. QTest::keyClicks handles Latin-1 only.
#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

namespace typing {

inline void TypeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const QChar first = character.at(0);
        if (length == 1 && first.unicode() >= 0x20 && first.unicode() < 0x7F) {
            QTest::keyClick(widget, first.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, character, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, character, Qt::NoModifier);
        }
        i += length;
    }
}

} // namespace typing
