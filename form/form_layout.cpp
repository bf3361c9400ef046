/*
 * Holds the window's settings and its table of controls, and derives from that table what others
 * would otherwise have to list again. Three small builders fill in the fields that follow from a
 * control's kind, and a compile-time check keeps the table in ControlId order, on which lookup by
 * id depends. The characters drawn and the tab cycle are computed from the table at first use and
 * then kept. The reading order is written out by hand, so a new control that is to be read must be
 * added there too.
 */
#include "form_layout.h"

#include "exercise_texts.h"

namespace mirelta::form {

// A constexpr variable is normally private to its source file; the extern declaration in the
// header, seen first, gives this one and kControls external linkage.
constexpr WindowLayout kWindow = {
    .caption = u"1.-Mirelta (Toán 6)",
    .clientWidth = 976,
    .clientHeight = 416,
    .fontFace = u"Segoe UI",
    .fontPixelHeight = 23,
    // Nothing a pupil pastes can grow a box, its undo history or its repaint cost.
    .boxMaxLength = 100,
};

namespace {

using enum ControlId;
using enum ControlKind;
using enum TextAlign;

// The bar labels must use exactly this text: MakeLabel recognises a bar by it.
constexpr std::u16string_view kBar = u"---------";

// The comparison with kBar is by content and sets redBackground, which IsBar then reads. A label
// gets no tab stop and an empty accessible name.
constexpr ControlLayout MakeLabel(ControlId id, std::string_view name, Bounds bounds, std::u16string_view text,
                                  TextAlign align = Left)
{
    return {id, name, Label, bounds, text, align, text == kBar, kNoTabStop, {}};
}

// The text stays empty, so a box adds nothing to CharactersDrawn; what tells one box from another
// for a screen reader is accessibleName.
constexpr ControlLayout MakeEdit(ControlId id, std::string_view name, Bounds bounds, int tabOrder,
                                 std::u16string_view accessibleName)
{
    return {id, name, Edit, bounds, {}, Centre, false, tabOrder, accessibleName};
}

// The caption serves as the accessible name as well, so the two cannot drift apart.
constexpr ControlLayout MakeButton(ControlId id, std::string_view name, Bounds bounds, std::u16string_view caption,
                                   int tabOrder)
{
    return {id, name, Button, bounds, caption, Centre, false, tabOrder, caption};
}

} // namespace

// An entry's place in the list and its tab position are separate orders: Button1 has index 24 but
// tab position 12. The tab positions must run from 0 to 17 without gaps or repeats, since TabCycle
// uses them as indexes.
constexpr std::array<ControlLayout, kControlCount> kControls = {{
    MakeLabel(Label1, "Label1", {137, 90, 81, 31}, kBar, Centre),
    MakeLabel(Label2, "Label2", {249, 90, 29, 31}, u"và ", Centre),
    MakeLabel(Label3, "Label3", {320, 92, 81, 31}, kBar, Centre),
    MakeLabel(Label4, "Label4", {32, 179, 40, 31}, u"Giải"),
    MakeLabel(Label5, "Label5", {137, 211, 81, 31}, kBar, Centre),
    MakeLabel(Label7, "Label7", {320, 211, 81, 31}, kBar, Centre),
    MakeLabel(Label8, "Label8", {32, 337, 84, 31}, u"Đáp án: "),
    MakeLabel(Label9, "Label9", {137, 337, 81, 31}, kBar, Centre),
    MakeLabel(Label11, "Label11", {320, 337, 81, 31}, kBar, Centre),
    MakeLabel(Label12, "Label12", {438, 337, 83, 31}, u"Kết luận"),
    MakeLabel(Label13, "Label13", {32, 16, 249, 31}, u"So sánh hai phân số sau:"),
    MakeLabel(Label6, "Label6", {255, 179, 30, 31}, u"???", Centre),
    MakeEdit(Edit1, "Edit1", {145, 60, 60, 39}, 0, u"Đề bài: tử số phân số thứ nhất"),
    MakeEdit(Edit2, "Edit2", {145, 116, 60, 39}, 1, u"Đề bài: mẫu số phân số thứ nhất"),
    MakeEdit(Edit3, "Edit3", {329, 60, 60, 39}, 2, u"Đề bài: tử số phân số thứ hai"),
    MakeEdit(Edit4, "Edit4", {329, 116, 60, 39}, 3, u"Đề bài: mẫu số phân số thứ hai"),
    MakeEdit(Edit5, "Edit5", {145, 179, 60, 39}, 4, u"Giải: tử số phân số thứ nhất"),
    MakeEdit(Edit6, "Edit6", {145, 240, 60, 39}, 5, u"Giải: mẫu số phân số thứ nhất"),
    MakeEdit(Edit7, "Edit7", {329, 176, 60, 39}, 6, u"Giải: tử số phân số thứ hai"),
    MakeEdit(Edit8, "Edit8", {329, 240, 60, 39}, 7, u"Giải: mẫu số phân số thứ hai"),
    MakeEdit(Edit9, "Edit9", {145, 307, 60, 39}, 8, u"Đáp án: tử số phân số thứ nhất"),
    MakeEdit(Edit10, "Edit10", {149, 363, 60, 39}, 9, u"Đáp án: mẫu số phân số thứ nhất"),
    MakeEdit(Edit11, "Edit11", {329, 307, 60, 39}, 10, u"Đáp án: tử số phân số thứ hai"),
    MakeEdit(Edit12, "Edit12", {329, 363, 60, 39}, 11, u"Đáp án: mẫu số phân số thứ hai"),
    MakeButton(Button1, "Button1", {438, 210, 73, 33}, u"OK", 12),
    MakeEdit(Edit13, "Edit13", {550, 334, 105, 39}, 13, u"Kết luận"),
    MakeButton(Button2, "Button2", {846, 333, 105, 41}, u"Kết thúc", 14),
    MakeButton(Button3, "Button3", {686, 334, 129, 39}, u"Làm thêm", 15),
    MakeEdit(Edit14, "Edit14", {248, 208, 41, 39}, 16, u"Giải: dấu so sánh"),
    MakeEdit(Edit15, "Edit15", {249, 329, 41, 39}, 17, u"Đáp án: dấu so sánh"),
}};

namespace {

// LayoutOf indexes the table directly by id, so an entry out of place would silently give one
// control another's layout. Label6, for example, must stand at index 11, after Label13.
constexpr bool IdsFollowCreationOrder()
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (IndexOf(kControls[i].id) != i)
            return false;
    return true;
}
static_assert(IdsFollowCreationOrder(), "kControls must list the controls in ControlId order");

} // namespace

// Gathers the texts first and then removes repeats, keeping the order of first appearance. The
// reference stays valid because the string is a static, built on the first call.
const std::u16string& CharactersDrawn()
{
    static const std::u16string characters = [] {
        // The digits and the minus sign are given here because the numbers are written into the
        // boxes at run time and do not come from the table.
        std::u16string all = u"-0123456789";
        for (std::u16string_view text : {texts::kGreater, texts::kLess, texts::kEqual, texts::kRight, texts::kWrong})
            all += text;
        for (const ControlLayout& control : kControls)
            all += control.text;
        std::u16string once;
        for (const char16_t c : all)
            if (once.find(c) == std::u16string::npos)
                once += c;
        return once;
    }();
    return characters;
}

// clang-format off
constexpr std::array<ControlId, kReadCount> kReadingOrder = {
    Label13,
    Edit1, Edit2, Label2, Edit3, Edit4,
    Label4, Edit5, Edit6, Label6, Edit14, Edit7, Edit8,
    Label8, Edit9, Edit10, Edit15, Edit11, Edit12,
    Button1,
    Label12, Edit13,
    Button3, Button2,
};
// clang-format on

const std::array<ControlId, 18>& TabCycle()
{
    // Sorted once from the table's tab positions, so that they stand in one place.
    static const std::array<ControlId, 18> cycle = [] {
        // Slots start as the zero id, Label1, so a tab position left out of the table would put a
        // label into the cycle. A position of 18 or more makes at() throw.
        std::array<ControlId, 18> order{};
        for (const ControlLayout& control : kControls)
            if (control.tabOrder != kNoTabStop)
                order.at(static_cast<std::size_t>(control.tabOrder)) = control.id;
        return order;
    }();
    return cycle;
}

} // namespace mirelta::form
