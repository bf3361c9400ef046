// What a screen reader says of the exercise and of its answer. The words come
// from the model's own numbers and its relation sign, so what is heard can
// never differ from what the boxes show; the numbers stay digits, which every
// voice reads.
#pragma once

#include "exercise_model.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mirelta::form {

// "n phần d", a negative number as "âm" and its magnitude: "âm 9 phần 14".
[[nodiscard]] std::u16string SpokenFraction(std::int32_t numerator, std::int32_t denominator);

// The question row: "So sánh hai phân số: âm 9 phần 14 và 0 phần 54."
[[nodiscard]] std::u16string SpokenExercise(const ExerciseState& exercise);

// The answer row and the relation that holds, as a sentence:
// "Âm 9 phần 14 nhỏ hơn 0 phần 54."
[[nodiscard]] std::u16string SpokenAnswer(const ExerciseState& exercise);

// What is said as the verdict appears: the verdict, then the answer:
// "Sai. Âm 9 phần 14 nhỏ hơn 0 phần 54."
[[nodiscard]] std::u16string SpokenVerdict(std::u16string_view verdict, const ExerciseState& exercise);

} // namespace mirelta::form
