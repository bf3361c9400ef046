// An answer key that knows nothing of the program: it reads the fractions
// back from the boxes and compares them by exact integer arithmetic.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <optional>

namespace oracle {

struct Fractions {
    long long a, b, c, d;
};

inline std::optional<long long> Number(const QWidget* form, const char* box)
{
    bool ok = false;
    const long long value = form->findChild<QLineEdit*>(QString::fromLatin1(box))->text().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The four numbers of a row, given its boxes in the order a, b, c, d.
inline std::optional<Fractions> Row(const QWidget* form, const char* a, const char* b, const char* c, const char* d)
{
    const auto na = Number(form, a), nb = Number(form, b), nc = Number(form, c), nd = Number(form, d);
    if (!na || !nb || !nc || !nd)
        return std::nullopt;
    return Fractions{*na, *nb, *nc, *nd};
}

// The sign between a/b and c/d; denominators of either sign are handled.
inline QString Sign(const Fractions& f)
{
    // a/b ? c/d  <=>  a*d*sign(b*d) ? c*b*sign(b*d)
    long long left = f.a * f.d;
    long long right = f.c * f.b;
    if ((f.b < 0) != (f.d < 0)) {
        left = -left;
        right = -right;
    }
    if (left > right)
        return QStringLiteral(">");
    if (left < right)
        return QStringLiteral("<");
    return QStringLiteral("=");
}

inline bool InRange(const Fractions& f)
{
    return f.a >= -10 && f.a <= -1 && f.b >= 2 && f.b <= 101 && f.c >= -7 && f.c <= 2
        && f.d >= 4 && (f.d <= 103 || (f.d <= f.b + 9 && f.d > f.b));
}

} // namespace oracle
