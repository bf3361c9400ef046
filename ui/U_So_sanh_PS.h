// The main window: three rows of fractions, the pupil's sign box and the
// three buttons. The window only copies numbers and texts between the boxes
// and the exercise model.
#pragma once

#include <QWidget>

#include <memory>

QT_BEGIN_NAMESPACE
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The creation handler; it also starts every new exercise.
    void FormCreate();
    void Button1Click(); // "OK": reveal the answer and mark the pupil's sign
    void Button2Click(); // "Kết thúc": close the window, ending the program
    void Button3Click(); // "Làm thêm": a new exercise

    // The window's font: "Segoe UI" where installed, else Lato, 23 px.
    static QFont FormFont();

private:
    void FitLabelsToText();

    std::unique_ptr<Ui::TForm1> ui;
};

// The program's one main window, set by the start-up code.
extern TForm1* Form1;
