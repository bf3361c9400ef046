#include "U_So_sanh_PS.h"

#include "decimal_text.h"
#include "exercise_model.h"
#include "spoken_texts.h"

#include <cstdint>

using mirelta::theExercise;
using mirelta::form::ControlId;

TForm1* Form1 = nullptr;

namespace {

// The four boxes of one row: numerator and denominator of each fraction.
struct Row {
    ControlId a, b, c, d;
};
constexpr Row kQuestionRow{ControlId::Edit1, ControlId::Edit2, ControlId::Edit3, ControlId::Edit4};
constexpr Row kSolutionRow{ControlId::Edit5, ControlId::Edit6, ControlId::Edit7, ControlId::Edit8};
constexpr Row kAnswerRow{ControlId::Edit9, ControlId::Edit10, ControlId::Edit11, ControlId::Edit12};
// The pupil's sign, the correct sign in the answer row, and the verdict.
constexpr ControlId kSignBox = mirelta::form::kSignBox;
constexpr ControlId kCorrectSignBox = ControlId::Edit15;
constexpr ControlId kVerdictBox = ControlId::Edit13;

void ShowRow(mirelta::form::FormControls& controls, const Row& row, std::int32_t a, std::int32_t b, std::int32_t c,
             std::int32_t d)
{
    controls.SetText(row.a, mirelta::IntToStr(a));
    controls.SetText(row.b, mirelta::IntToStr(b));
    controls.SetText(row.c, mirelta::IntToStr(c));
    controls.SetText(row.d, mirelta::IntToStr(d));
}

} // namespace

void TForm1::FormCreate()
{
    mirelta::DrawExercise(theExercise, mirelta::theGenerator);

    const mirelta::ExerciseState& e = theExercise;
    ShowRow(controls_, kQuestionRow, e.a, e.b, e.c, e.d);
    ShowRow(controls_, kSolutionRow, e.a, e.b, e.c, e.d); // the solution row shows them from the start

    for (ControlId box : {kAnswerRow.a, kAnswerRow.b, kAnswerRow.c, kAnswerRow.d, kVerdictBox})
        controls_.SetText(box, {});

    // Heard whenever the focus comes to the sign box: at start, after "Làm thêm".
    controls_.SetDescription(kVerdictBox, {});
    controls_.Announce({}); // the last verdict is news no more
    controls_.SetDescription(kSignBox, mirelta::form::SpokenExercise(e));
    controls_.MakeActiveControl(kSignBox);
    controls_.SetVisible(ControlId::Button1, true);
}

void TForm1::Button1Click()
{
    // The same end state as copying one number and writing its box at a time:
    // there is one thread, and nothing reads the boxes in between.
    mirelta::CopyToRows(theExercise);

    // Rewritten, so that whatever a pupil typed over them gives way to the exercise.
    const mirelta::ExerciseState& e = theExercise;
    ShowRow(controls_, kSolutionRow, e.a1, e.b1, e.c1, e.d1);
    ShowRow(controls_, kAnswerRow, e.a2, e.b2, e.c2, e.d2);

    controls_.SetText(kCorrectSignBox, mirelta::RelationSign(theExercise));

    const std::u16string pupilSign = controls_.Text(kSignBox);
    const std::u16string correctSign = controls_.Text(kCorrectSignBox);
    const std::u16string_view verdict = mirelta::MarkAnswer(pupilSign, correctSign);
    controls_.SetText(kVerdictBox, verdict);
    // Heard with the verdict when the focus comes to it, and said as it appears.
    controls_.SetDescription(kVerdictBox, mirelta::form::SpokenAnswer(e));
    controls_.Announce(mirelta::form::SpokenVerdict(verdict, e));

    controls_.SetVisible(ControlId::Button1, false);
}

ClickHandler ClickHandlerOf(ControlId control)
{
    switch (control) {
    case ControlId::Button1:
        return &TForm1::Button1Click;
    case ControlId::Button2:
        return &TForm1::Button2Click;
    case ControlId::Button3:
        return &TForm1::Button3Click;
    default:
        return nullptr;
    }
}

void TForm1::Button2Click()
{
    controls_.CloseWindow();
}

void TForm1::Button3Click()
{
    FormCreate();
    controls_.SetText(kSignBox, {});
    controls_.SetText(kCorrectSignBox, {});
}
