#include "U_So_sanh_PS.h"

#include "ui_U_So_sanh_PS.h"

#include "decimal_text.h"
#include "exercise_model.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QScreen>

#include <cmath>
#include <string_view>

using namespace Qt::StringLiterals;

TForm1* Form1 = nullptr;

namespace {

QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The box's own UTF-16 code units, untouched: marking compares them exactly.
std::u16string_view CodeUnits(const QString& text)
{
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

// setText, not clear(): clear() is an undoable edit, and the undo history of a
// box that pupils paste into would grow for as long as the program runs.
void Clear(QLineEdit* box)
{
    box->setText(QString());
}

void ShowNumber(QLineEdit* box, std::int32_t value)
{
    box->setText(ToQString(mirelta::IntToStr(value)));
}

// One row of the window: numerator and denominator of each fraction.
void ShowRow(QLineEdit* a, QLineEdit* b, QLineEdit* c, QLineEdit* d, std::int32_t na, std::int32_t nb,
             std::int32_t nc, std::int32_t nd)
{
    ShowNumber(a, na);
    ShowNumber(b, nb);
    ShowNumber(c, nc);
    ShowNumber(d, nd);
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    setFont(FormFont());
    setBackgroundRole(QPalette::Button);
    ui->setupUi(this);
    FitLabelsToText();

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    // Centred on the desktop when first shown.
    if (const QScreen* desktop = screen()) {
        QRect placed = frameGeometry();
        placed.moveCenter(desktop->availableGeometry().center());
        move(placed.topLeft());
    }

    // The creation event: the first exercise is on screen before the window is.
    FormCreate();
}

TForm1::~TForm1() = default;

QFont TForm1::FormFont()
{
    // Asking for a face that is not installed sends the font matcher on a
    // costly search for substitutes; asking only for one that is installed
    // gives the same face for much less of the start-up.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& wanted : {u"Segoe UI"_s, u"Lato"_s})
            if (installed.contains(wanted))
                return wanted;
        return u"Segoe UI"_s; // neither: the platform's default face stands in
    }();
    QFont font(family);
    font.setPixelSize(23);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

void TForm1::FitLabelsToText()
{
    // The form gives each label the size of its text in the designer's font;
    // the face actually used differs, so labels take their text's own size,
    // keeping their centre (centred labels) or their left edge (the others).
    // A pixel of slack each side keeps hinting at other scales from clipping a glyph.
    constexpr int kSlack = 1;
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QFontMetricsF metrics(label->font());
        const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(label->text()))) + 2 * kSlack;
        const int height = static_cast<int>(std::ceil(metrics.height()));
        const QRect stored = label->geometry();
        const int left = label->alignment() & Qt::AlignHCenter ? stored.left() + (stored.width() - width) / 2
                                                                : stored.left();
        label->setGeometry(left, stored.top(), width, height);
    }
}

void TForm1::FormCreate()
{
    using mirelta::theExercise;
    mirelta::DrawExercise(theExercise, mirelta::theGenerator);

    const mirelta::ExerciseState& e = theExercise;
    ShowRow(ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, e.a, e.b, e.c, e.d); // the question
    ShowRow(ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8, e.a, e.b, e.c, e.d); // the solution, from the start

    Clear(ui->Edit9);
    Clear(ui->Edit10);
    Clear(ui->Edit11);
    Clear(ui->Edit12);
    Clear(ui->Edit13);

    // Takes the focus now if the window is active, else when it next becomes so.
    ui->Edit14->setFocus(Qt::OtherFocusReason);
    ui->Button1->show();
}

void TForm1::Button1Click()
{
    using mirelta::theExercise;
    mirelta::CopyToRows(theExercise);

    // Rewritten, so that whatever a pupil typed over them gives way to the exercise.
    const mirelta::ExerciseState& e = theExercise;
    ShowRow(ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8, e.a1, e.b1, e.c1, e.d1);
    ShowRow(ui->Edit9, ui->Edit10, ui->Edit11, ui->Edit12, e.a2, e.b2, e.c2, e.d2);

    ui->Edit15->setText(ToQString(mirelta::RelationSign(theExercise)));

    const QString pupilSign = ui->Edit14->text();
    const QString correctSign = ui->Edit15->text();
    ui->Edit13->setText(ToQString(mirelta::MarkAnswer(CodeUnits(pupilSign), CodeUnits(correctSign))));

    ui->Button1->hide();
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::Button3Click()
{
    FormCreate();
    Clear(ui->Edit14);
    Clear(ui->Edit15);
}
