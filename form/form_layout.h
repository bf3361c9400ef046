// The main window's fixed layout: its settings and its 30 controls, as one
// plain table that every toolkit builds its window from. Coordinates are
// pixels at 96 dpi, relative to the client area.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mirelta::form {

// Every control, in creation order: the order the window makes them in, which
// is also their stacking order (labels beneath every box and button).
// clang-format off
enum class ControlId : std::uint8_t {
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label7,
    Label8,
    Label9,
    Label11,
    Label12,
    Label13,
    Label6,
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit8,
    Edit9,
    Edit10,
    Edit11,
    Edit12,
    Button1,
    Edit13,
    Button2,
    Button3,
    Edit14,
    Edit15,
};
// clang-format on
inline constexpr std::size_t kControlCount = 30;

[[nodiscard]] constexpr std::size_t IndexOf(ControlId id)
{
    return static_cast<std::size_t>(id);
}

enum class ControlKind : std::uint8_t { Label, Edit, Button };

// Labels keep their left edge or their centre when they size to their text;
// boxes show their text centred.
enum class TextAlign : std::uint8_t { Left, Centre };

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

inline constexpr int kNoTabStop = -1;

// Texts are literals, so each view is also NUL-terminated.
struct ControlLayout {
    ControlId id;
    std::string_view name;
    ControlKind kind;
    Bounds bounds;
    std::u16string_view text; // a label's or button's caption; boxes start empty
    TextAlign align;
    bool redBackground; // the bars' own colour, painted only without visual styles
    int tabOrder;       // kNoTabStop for labels
    std::u16string_view accessibleName;
};

struct WindowLayout {
    std::u16string_view caption;
    int clientWidth;
    int clientHeight;
    std::u16string_view fontFace;
    int fontPixelHeight; // character height, internal leading excluded
    int boxMaxLength;    // what any box accepts, typed or pasted
};

extern const WindowLayout kWindow;
extern const std::array<ControlLayout, kControlCount> kControls;

// The bars, the dashed lines of the fractions, are the labels with the red
// background: drawn, never read.
[[nodiscard]] constexpr bool IsBar(const ControlLayout& control)
{
    return control.kind == ControlKind::Label && control.redBackground;
}

// The box the pupil types the sign into, between the solution row's
// fractions: it has the focus whenever an exercise is posed.
inline constexpr ControlId kSignBox = ControlId::Edit14;
// The box a touch keypad types into while no box has the focus: the pupil's sign.
inline constexpr ControlId kKeypadBox = kSignBox;

[[nodiscard]] inline const ControlLayout& LayoutOf(ControlId id)
{
    return kControls[IndexOf(id)];
}

// Every character the window draws in its own font, each once: the labels'
// and the buttons' texts, the verdicts, the signs and what the numbers are
// written with. A face that lacks one of them cannot show the window.
[[nodiscard]] const std::u16string& CharactersDrawn();

// The tab cycle, first to last.
[[nodiscard]] const std::array<ControlId, 18>& TabCycle();

// The order a screen reader reads the window in, which the tab order is not:
// the heading; each row left to right, its label first and the sign between
// its fractions; "OK"; the verdict after its label; the two buttons as they
// stand. The bars under the numerators are drawn, not read.
inline constexpr std::size_t kReadCount = 24;
extern const std::array<ControlId, kReadCount> kReadingOrder;

// Where Tab (or Shift+Tab) moves the focus from a control: the next stop round
// the cycle that can take it now. From outside the cycle, the first (or last)
// stop that can. None when no stop can.
template <typename CanTakeFocus>
[[nodiscard]] std::optional<ControlId> NextTabStop(std::optional<ControlId> from, bool backwards,
                                                   CanTakeFocus canTakeFocus)
{
    const auto& cycle = TabCycle();
    const std::size_t count = cycle.size();
    std::size_t position = backwards ? 0 : count - 1;
    for (std::size_t i = 0; i < count; ++i)
        if (from && cycle[i] == *from)
            position = i;
    for (std::size_t step = 0; step < count; ++step) {
        position = (position + (backwards ? count - 1 : 1)) % count;
        if (canTakeFocus(cycle[position]))
            return cycle[position];
    }
    return std::nullopt;
}

} // namespace mirelta::form
