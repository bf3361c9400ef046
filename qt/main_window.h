// The Qt window: builds its controls from the layout table, gives TForm1's
// handlers the control operations they need, and calls them from its events.
#pragma once

#include "U_So_sanh_PS.h"
#include "form_controls.h"

#include <QWidget>

#include <array>

class QFont;
class QLabel;
class QLineEdit;

class MainWindow : public QWidget, private mirelta::form::FormControls {
    Q_OBJECT

public:
    // Builds the window, then runs its creation handler: the first exercise
    // is in the boxes before the window is first shown.
    explicit MainWindow(QWidget* parent = nullptr);

    [[nodiscard]] TForm1& Form() { return form_; }

    // The window's font: its face where installed, else Lato, at its pixel height.
    static QFont FormFont();

private:
    QWidget* MakeControl(const mirelta::form::ControlLayout& entry);
    void FitLabelsToText();
    void PlaceOnScreen();
    QLineEdit* Box(mirelta::form::ControlId box) const;

    void SetText(mirelta::form::ControlId box, std::u16string_view text) override;
    std::u16string Text(mirelta::form::ControlId box) const override;
    void SetDescription(mirelta::form::ControlId control, std::u16string_view description) override;
    void Announce(std::u16string_view text) override;
    void SetVisible(mirelta::form::ControlId control, bool visible) override;
    void MakeActiveControl(mirelta::form::ControlId control) override;
    void CloseWindow() override;

    std::array<QWidget*, mirelta::form::kControlCount> controls_{};
    TForm1 form_;
};
