// The window as a pupil uses it, for every toolkit: scenarios of real clicks
// and keys, the visible state each must end in, and the runner that checks it
// against an independent answer key. Each toolkit's test supplies a driver
// that gives its real window real input.
#pragma once

#include "exercise_model.h"
#include "form_layout.h"
#include "utf8_text.h"
#include "fraction_oracle.h"
#include "spoken_texts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenarios {

using mirelta::form::ControlId;

enum class Key { Return, Enter, Escape, Space };

struct Step {
    enum class Op {
        Type,    // click into a box, go to its end, type the text key by key
        Replace, // click into a box, select all of it, type the text
        Click,   // a mouse click where the control is, shown or hidden
        Press,   // give the control the focus as Tab would, then press a key
    } op;
    ControlId target;
    std::u16string_view text = {}; // "{sign}" and "{other}" stand for the correct and a wrong sign
    Key key = Key::Return;
};

enum class State { Awaiting, Answered };

struct Scenario {
    std::string_view name;
    std::vector<Step> steps;
    State state;
    std::u16string_view verdict = {};  // when answered
    std::u16string_view signBox = {};  // Edit14 at the end
    std::u16string_view firstBox = {}; // Edit1 at the end; empty: the number drawn
};

class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    [[nodiscard]] virtual std::u16string Text(ControlId box) = 0;
    virtual void Type(ControlId box, std::u16string_view text, bool replace) = 0;
    virtual void Click(ControlId control) = 0;
    virtual void Press(ControlId control, Key key) = 0;
    [[nodiscard]] virtual bool IsVisible(ControlId control) = 0;
    [[nodiscard]] virtual std::optional<ControlId> Focused() = 0;
    // A control's accessible description as a screen reader reads it; none
    // where the driver has nothing to read it with.
    [[nodiscard]] virtual std::optional<std::u16string> Description(ControlId control) = 0;
    // What the window last gave a screen reader to announce of its own; none
    // where it leaves that to the focus (the desktops).
    [[nodiscard]] virtual std::optional<std::u16string> Announced() { return std::nullopt; }
};

inline constexpr std::u16string_view kRight = u"\u0110\u00FAng";
inline constexpr std::u16string_view kWrong = u"Sai";

inline const std::vector<Scenario>& All()
{
    using enum ControlId;
    using Op = Step::Op;
    const Step ok{Op::Click, Button1};
    const Step more{Op::Click, Button3};
    auto type = [](ControlId box, std::u16string_view text) { return Step{Op::Type, box, text}; };
    auto replace = [](ControlId box, std::u16string_view text) { return Step{Op::Replace, box, text}; };
    auto press = [](ControlId control, Key key) { return Step{Op::Press, control, {}, key}; };
    const State awaiting = State::Awaiting, answered = State::Answered;

    // clang-format off
    static const std::vector<Scenario> all = {
        {"start-up", {}, awaiting},
        {"OK, correct sign", {type(Edit14, u"{sign}"), ok}, answered, kRight, u"{sign}"},
        {"OK, wrong sign", {type(Edit14, u"{other}"), ok}, answered, kWrong, u"{other}"},
        {"OK, empty", {ok}, answered, kWrong},
        {"OK, space before", {type(Edit14, u" {sign}"), ok}, answered, kWrong, u" {sign}"},
        {"OK, space after", {type(Edit14, u"{sign} "), ok}, answered, kWrong, u"{sign} "},
        {"OK, full-width sign", {type(Edit14, u"\uFF1E"), ok}, answered, kWrong, u"\uFF1E"},
        {"Làm thêm before OK", {type(Edit14, u"{sign}"), more}, awaiting},
        {"Làm thêm after OK", {type(Edit14, u"{sign}"), ok, more}, awaiting},
        {"Làm thêm twice", {ok, more, more}, awaiting},
        {"typed over Edit1, then OK", {replace(Edit1, u"-1000"), type(Edit14, u"{sign}"), ok}, answered, kRight,
         u"{sign}", u"-1000"},
        {"typed over the solution row, then OK",
         {replace(Edit6, u"0"), replace(Edit8, u"abc"), type(Edit14, u"{sign}"), ok}, answered, kRight, u"{sign}"},
        {"typed into Edit15 before OK", {type(Edit15, u"{other}"), type(Edit14, u"{sign}"), ok}, answered, kRight,
         u"{sign}"},
        {"typed into the sign box after OK", {type(Edit14, u"{other}"), ok, replace(Edit14, u"{sign}")}, answered,
         kWrong, u"{sign}"},
        // No default or cancel button: Enter and Esc press nothing from a box.
        {"Enter and Esc in the sign box",
         {type(Edit14, u"{sign}"), press(Edit14, Key::Return), press(Edit14, Key::Enter),
          press(Edit14, Key::Escape)},
         awaiting, {}, u"{sign}"},
        {"Enter on the focused OK", {type(Edit14, u"{sign}"), press(Button1, Key::Return)}, answered, kRight,
         u"{sign}"},
        {"Space on the focused OK", {type(Edit14, u"{other}"), press(Button1, Key::Space)}, answered, kWrong,
         u"{other}"},
        {"Space on the focused Làm thêm", {type(Edit14, u"{sign}"), press(Button3, Key::Space)}, awaiting},
        {"Enter on the focused Làm thêm after OK", {ok, press(Button3, Key::Return)}, awaiting},
        // The hidden "OK" can be neither clicked nor reached: nothing is marked again.
        {"hidden OK marks nothing again",
         {type(Edit14, u"{other}"), ok, replace(Edit14, u"{sign}"), press(Edit14, Key::Return), ok}, answered,
         kWrong, u"{sign}"},
    };
    // clang-format on
    return all;
}

namespace detail {

using mirelta::form::Utf8;

// The exercise the drill shows, in the rows the window fills from it.
inline mirelta::ExerciseState ExerciseOf(const oracle::Fractions& shown)
{
    mirelta::ExerciseState exercise{.a = static_cast<std::int32_t>(shown.a),
                                    .b = static_cast<std::int32_t>(shown.b),
                                    .c = static_cast<std::int32_t>(shown.c),
                                    .d = static_cast<std::int32_t>(shown.d)};
    mirelta::CopyToRows(exercise);
    return exercise;
}

inline std::u16string Decimal(long long value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

class Runner {
public:
    explicit Runner(WindowDriver& window)
        : window_(window)
    {
    }

    std::vector<std::string> Run(const Scenario& scenario)
    {
        ReadQuestion();
        for (const Step& step : scenario.steps)
            Do(step);
        if (!failures_.empty())
            return failures_;

        if (scenario.state == State::Awaiting) {
            CheckAwaiting();
        } else {
            CheckAnswered();
            Expect(ControlId::Edit13, scenario.verdict);
        }
        Expect(ControlId::Edit14, Resolve(scenario.signBox));
        Expect(ControlId::Edit1, scenario.firstBox.empty() ? Decimal(drawn_.a) : std::u16string(scenario.firstBox));
        Expect(ControlId::Edit2, Decimal(drawn_.b));
        Expect(ControlId::Edit3, Decimal(drawn_.c));
        Expect(ControlId::Edit4, Decimal(drawn_.d));
        CheckDescriptions(scenario.state);
        return failures_;
    }

private:
    void Fail(std::string what) { failures_.push_back(std::move(what)); }

    void Expect(ControlId box, std::u16string_view expected)
    {
        const std::u16string shown = window_.Text(box);
        if (shown != expected)
            Fail(std::string(mirelta::form::LayoutOf(box).name) + " shows '" + Utf8(shown) + "', expected '"
                 + Utf8(expected) + "'");
    }

    std::optional<oracle::Fractions> ReadRow(ControlId a, ControlId b, ControlId c, ControlId d)
    {
        return oracle::Row(window_.Text(a), window_.Text(b), window_.Text(c), window_.Text(d));
    }

    void ReadQuestion()
    {
        using enum ControlId;
        if (const auto question = ReadRow(Edit1, Edit2, Edit3, Edit4))
            drawn_ = *question;
        else
            Fail("the question row holds no four numbers");
    }

    std::u16string Resolve(std::u16string_view text) const
    {
        const std::u16string sign = oracle::Sign(drawn_);
        const std::u16string other = sign == u"<" ? u">" : u"<";
        std::u16string out;
        for (std::size_t i = 0; i < text.size();) {
            if (text.substr(i).starts_with(u"{sign}")) {
                out += sign;
                i += 6;
            } else if (text.substr(i).starts_with(u"{other}")) {
                out += other;
                i += 7;
            } else {
                out += text[i++];
            }
        }
        return out;
    }

    void Do(const Step& step)
    {
        const bool marks = step.target == ControlId::Button1 && window_.IsVisible(ControlId::Button1);
        if (marks)
            markedSign_ = window_.Text(ControlId::Edit14);
        switch (step.op) {
        case Step::Op::Type:
        case Step::Op::Replace:
            window_.Type(step.target, Resolve(step.text), step.op == Step::Op::Replace);
            break;
        case Step::Op::Click:
            window_.Click(step.target);
            break;
        case Step::Op::Press:
            window_.Press(step.target, step.key);
            break;
        }
        if (step.target == ControlId::Button3 && step.op != Step::Op::Type)
            ReadQuestion(); // a new exercise: the answer key follows it
    }

    void CheckAwaiting()
    {
        using enum ControlId;
        if (!oracle::InRange(drawn_))
            Fail("the exercise drawn is out of range");
        // The solution row repeats the question's numbers.
        const auto solution = ReadRow(Edit5, Edit6, Edit7, Edit8);
        if (!solution || solution->a != drawn_.a || solution->b != drawn_.b || solution->c != drawn_.c
            || solution->d != drawn_.d)
            Fail("the solution row does not repeat the question");
        for (ControlId box : {Edit9, Edit10, Edit11, Edit12, Edit13, Edit15})
            Expect(box, u"");
        if (!window_.IsVisible(Button1))
            Fail("OK is hidden");
        if (window_.Focused() != Edit14)
            Fail("the focus is not in the sign box");
    }

    void CheckAnswered()
    {
        using enum ControlId;
        const auto solution = ReadRow(Edit5, Edit6, Edit7, Edit8);
        const auto answer = ReadRow(Edit9, Edit10, Edit11, Edit12);
        for (const auto& row : {solution, answer})
            if (!row || row->a != drawn_.a || row->b != drawn_.b || row->c != drawn_.c || row->d != drawn_.d)
                Fail("a lower row does not show the exercise");
        if (answer)
            Expect(Edit15, oracle::Sign(*answer));
        Expect(Edit13, markedSign_ == window_.Text(Edit15) ? kRight : kWrong);
        if (window_.IsVisible(Button1))
            Fail("OK is still shown");
    }

    // What a screen reader hears follows the drill: the sign box tells the
    // exercise; the verdict box, once answered, the answer, and the verdict
    // with the answer is announced.
    void CheckDescriptions(State state)
    {
        const mirelta::ExerciseState exercise = ExerciseOf(drawn_);
        const auto expect = [this](ControlId control, const std::u16string& expected) {
            const std::optional<std::u16string> description = window_.Description(control);
            if (description && *description != expected)
                Fail(std::string(mirelta::form::LayoutOf(control).name) + " is described as '" + Utf8(*description)
                     + "', expected '" + Utf8(expected) + "'");
        };
        expect(ControlId::Edit14, mirelta::form::SpokenExercise(exercise));
        expect(ControlId::Edit13, state == State::Answered ? mirelta::form::SpokenAnswer(exercise) : u"");
        // Once answered, the verdict said with the answer; before, nothing.
        const std::u16string announce
            = state == State::Answered ? mirelta::form::SpokenVerdict(window_.Text(ControlId::Edit13), exercise) : u"";
        if (const std::optional<std::u16string> announced = window_.Announced(); announced && *announced != announce)
            Fail("the window announced '" + Utf8(*announced) + "', expected '" + Utf8(announce) + "'");
    }

    WindowDriver& window_;
    oracle::Fractions drawn_{};
    std::u16string markedSign_; // the sign box's text when "OK" was last pressed
    std::vector<std::string> failures_;
};

} // namespace detail

// Runs one scenario on a freshly started window: what went wrong, or nothing.
inline std::vector<std::string> Run(WindowDriver& window, const Scenario& scenario)
{
    return detail::Runner(window).Run(scenario);
}

} // namespace scenarios
