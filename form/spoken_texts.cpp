/*
 * Builds the Vietnamese sentences a screen reader speaks, from single numbers up to fractions, the
 * question, the answer and the verdict. These functions only read the exercise; the relation in
 * words comes from the sign RelationSign returns.
 */
#include "spoken_texts.h"

#include "decimal_text.h"
#include "exercise_texts.h"

#include <string_view>

namespace mirelta::form {
namespace {

// For -9, IntToStr gives "-9"; dropping the first character and putting the word in front gives
// "âm 9".
std::u16string SpokenNumber(std::int32_t value)
{
    if (value >= 0)
        return IntToStr(value);
    // The magnitude as text, without its minus sign: -2147483648 has no
    // positive int32 of its own.
    return u"âm " + IntToStr(value).substr(1);
}

std::u16string_view RelationWords(std::u16string_view sign)
{
    if (sign == texts::kGreater)
        return u"lớn hơn";
    if (sign == texts::kLess)
        return u"nhỏ hơn";
    // Any sign other than the two above is read as equality.
    return u"bằng";
}

} // namespace

std::u16string SpokenFraction(std::int32_t numerator, std::int32_t denominator)
{
    return SpokenNumber(numerator) + u" phần " + SpokenNumber(denominator);
}

std::u16string SpokenExercise(const ExerciseState& exercise)
{
    return u"So sánh hai phân số: " + SpokenFraction(exercise.a, exercise.b) + u" và "
        + SpokenFraction(exercise.c, exercise.d) + u".";
}

// Reads a2 to d2, the numbers of the answer row, so Button1Click calls CopyToRows first.
std::u16string SpokenAnswer(const ExerciseState& exercise)
{
    std::u16string sentence = SpokenFraction(exercise.a2, exercise.b2) + u" "
        + std::u16string(RelationWords(RelationSign(exercise))) + u" " + SpokenFraction(exercise.c2, exercise.d2)
        + u".";
    // A sentence starts with a capital: "âm" or a digit.
    if (sentence.front() == u'â')
        sentence.front() = u'Â';
    return sentence;
}

std::u16string SpokenVerdict(std::u16string_view verdict, const ExerciseState& exercise)
{
    return std::u16string(verdict) + u". " + SpokenAnswer(exercise);
}

} // namespace mirelta::form
