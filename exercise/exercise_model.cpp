/*
 * Makes one exercise, two fractions to compare, and marks the answer given to it. DrawExercise
 * fills a to d, CopyToRows spreads them to the two rows, and RelationSign yields the sign that
 * MarkAnswer compares with. RelationSign reads a to d, not the copies.
 */
#include "exercise_model.h"

#include "checked_int.h"
#include "exercise_texts.h"

namespace mirelta {

ExerciseState theExercise;
ClockSeededGenerator theGenerator;

void DrawExercise(ExerciseState& exercise, RandomGenerator& generator)
{
    // The order of the draws decides which exercise a seed yields.
    generator.Randomize();
    exercise.a = CheckedSub(generator.Random(10), 10);
    exercise.b = CheckedAdd(generator.Random(100), 2);
    // Random(10) gives 0..9, so c runs from 3 - 10 = -7 to 2.
    exercise.c = CheckedSub(CheckedAdd(generator.Random(10), 3), 10);
    exercise.d = CheckedAdd(generator.Random(100), 4);
    // One extra draw, not a loop: it may be 0 and leave the denominators equal.
    if (exercise.b == exercise.d)
        exercise.d = CheckedAdd(exercise.d, generator.Random(10));
}

void CopyToRows(ExerciseState& exercise)
{
    exercise.a1 = exercise.a;
    exercise.b1 = exercise.b;
    exercise.c1 = exercise.c;
    exercise.d1 = exercise.d;
    exercise.a2 = exercise.a;
    exercise.b2 = exercise.b;
    exercise.c2 = exercise.c;
    exercise.d2 = exercise.d;
}

std::u16string_view RelationSign(const ExerciseState& exercise)
{
    // Comparing products avoids division and rounding: -1/2 against -2/4 gives -4 on both sides.
    const std::int32_t p = CheckedMul(exercise.a, exercise.d);
    const std::int32_t q = CheckedMul(exercise.b, exercise.c);
    if (p > q)
        return texts::kGreater;
    if (p < q)
        return texts::kLess;
    return texts::kEqual;
}

std::u16string_view MarkAnswer(std::u16string_view pupilText, std::u16string_view signText)
{
    return pupilText == signText ? texts::kRight : texts::kWrong;
}

} // namespace mirelta
