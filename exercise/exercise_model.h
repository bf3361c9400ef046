#pragma once

#include "random_generator.h"

#include <cstdint>
#include <string_view>

namespace mirelta {

// One exercise: a/b compared with c/d. The suffix 1 marks the copies shown in
// the solution row, the suffix 2 those of the answer row.
struct ExerciseState {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
    std::int32_t a1 = 0;
    std::int32_t b1 = 0;
    std::int32_t c1 = 0;
    std::int32_t d1 = 0;
    std::int32_t a2 = 0;
    std::int32_t b2 = 0;
    std::int32_t c2 = 0;
    std::int32_t d2 = 0;

    friend bool operator==(const ExerciseState&, const ExerciseState&) = default;
};

// Reseeds the generator, then draws a in -10..-1, b in 2..101, c in -7..2 and
// d in 4..103; when b equals d, one extra draw of 0..9 is added to d.
void DrawExercise(ExerciseState& exercise, RandomGenerator& generator);

// Copies a, b, c, d into the solution row's and the answer row's numbers.
void CopyToRows(ExerciseState& exercise);

// ">", "<" or "=" for a/b against c/d, by cross products (b and d are positive).
[[nodiscard]] std::u16string_view RelationSign(const ExerciseState& exercise);

// "Đúng" when the pupil's text is exactly the sign, code unit for code unit;
// "Sai" for anything else.
[[nodiscard]] std::u16string_view MarkAnswer(std::u16string_view pupilText, std::u16string_view signText);

// The program's one exercise and the generator it is drawn from, alive for
// the whole run.
extern ExerciseState theExercise;
extern ClockSeededGenerator theGenerator;

} // namespace mirelta
