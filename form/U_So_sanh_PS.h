// The main window's behaviour: its creation handler and its three buttons.
// The handlers only copy numbers and texts between the exercise model and the
// window's controls, through the operations every toolkit supplies.
#pragma once

#include "form_controls.h"

class TForm1 {
public:
    explicit TForm1(mirelta::form::FormControls& controls)
        : controls_(controls)
    {
    }

    // The creation handler; it also starts every new exercise.
    void FormCreate();
    void Button1Click(); // "OK": reveal the answer and mark the pupil's sign
    void Button2Click(); // "Kết thúc": close the window, ending the program
    void Button3Click(); // "Làm thêm": a new exercise

private:
    mirelta::form::FormControls& controls_;
};

// The click handler the layout gives a button; none for other controls.
using ClickHandler = void (TForm1::*)();
[[nodiscard]] ClickHandler ClickHandlerOf(mirelta::form::ControlId control);

// The program's one main window, set by the start-up code.
extern TForm1* Form1;
