// What the window must look like, written out for the tests on their own:
// every control's kind, place and size at 96 dpi, text, and order. Each
// toolkit's layout test checks its real window against it.
#pragma once

#include <string_view>
#include <vector>

namespace expected {

enum class Kind { Label, Edit, Button };
enum class Anchor { Left, Centre };

struct Control {
    const char* name;
    Kind kind;
    int left, top, width, height;
    std::u16string_view text;
    Anchor anchor = Anchor::Left;
};

inline constexpr std::u16string_view kCaption = u"1.-Mirelta (To\u00E1n 6)";
inline constexpr int kClientWidth = 976;
inline constexpr int kClientHeight = 416;
inline constexpr int kFontPixelHeight = 23;
inline constexpr std::u16string_view kBar = u"---------";

// In creation order, which is also the stacking order.
inline const std::vector<Control>& Controls()
{
    static const std::vector<Control> controls = {
        {"Label1", Kind::Label, 137, 90, 81, 31, kBar, Anchor::Centre},
        {"Label2", Kind::Label, 249, 90, 29, 31, u"v\u00E0 ", Anchor::Centre},
        {"Label3", Kind::Label, 320, 92, 81, 31, kBar, Anchor::Centre},
        {"Label4", Kind::Label, 32, 179, 40, 31, u"Gi\u1EA3i"},
        {"Label5", Kind::Label, 137, 211, 81, 31, kBar, Anchor::Centre},
        {"Label7", Kind::Label, 320, 211, 81, 31, kBar, Anchor::Centre},
        {"Label8", Kind::Label, 32, 337, 84, 31, u"\u0110\u00E1p \u00E1n: "},
        {"Label9", Kind::Label, 137, 337, 81, 31, kBar, Anchor::Centre},
        {"Label11", Kind::Label, 320, 337, 81, 31, kBar, Anchor::Centre},
        {"Label12", Kind::Label, 438, 337, 83, 31, u"K\u1EBFt lu\u1EADn"},
        {"Label13", Kind::Label, 32, 16, 249, 31, u"So s\u00E1nh hai ph\u00E2n s\u1ED1 sau:"},
        {"Label6", Kind::Label, 255, 179, 30, 31, u"???", Anchor::Centre},
        {"Edit1", Kind::Edit, 145, 60, 60, 39, {}},
        {"Edit2", Kind::Edit, 145, 116, 60, 39, {}},
        {"Edit3", Kind::Edit, 329, 60, 60, 39, {}},
        {"Edit4", Kind::Edit, 329, 116, 60, 39, {}},
        {"Edit5", Kind::Edit, 145, 179, 60, 39, {}},
        {"Edit6", Kind::Edit, 145, 240, 60, 39, {}},
        {"Edit7", Kind::Edit, 329, 176, 60, 39, {}},
        {"Edit8", Kind::Edit, 329, 240, 60, 39, {}},
        {"Edit9", Kind::Edit, 145, 307, 60, 39, {}},
        {"Edit10", Kind::Edit, 149, 363, 60, 39, {}},
        {"Edit11", Kind::Edit, 329, 307, 60, 39, {}},
        {"Edit12", Kind::Edit, 329, 363, 60, 39, {}},
        {"Button1", Kind::Button, 438, 210, 73, 33, u"OK"},
        {"Edit13", Kind::Edit, 550, 334, 105, 39, {}},
        {"Button2", Kind::Button, 846, 333, 105, 41, u"K\u1EBFt th\u00FAc"},
        {"Button3", Kind::Button, 686, 334, 129, 39, u"L\u00E0m th\u00EAm"},
        {"Edit14", Kind::Edit, 248, 208, 41, 39, {}},
        {"Edit15", Kind::Edit, 249, 329, 41, 39, {}},
    };
    return controls;
}

// Tab from Edit1, once round the cycle.
inline const std::vector<const char*>& TabChainFromEdit1()
{
    // clang-format off
    static const std::vector<const char*> chain = {"Edit2",  "Edit3",   "Edit4",   "Edit5",   "Edit6",  "Edit7",
                                                   "Edit8",  "Edit9",   "Edit10",  "Edit11",  "Edit12", "Button1",
                                                   "Edit13", "Button2", "Button3", "Edit14", "Edit15", "Edit1"};
    // clang-format on
    return chain;
}

// Each bar shows in the gap between its numerator's and its denominator's boxes.
struct Bar {
    const char *label, *numerator, *denominator;
};
inline const std::vector<Bar>& Bars()
{
    // clang-format off
    static const std::vector<Bar> bars = {{"Label1", "Edit1", "Edit2"},  {"Label3", "Edit3", "Edit4"},
                                          {"Label5", "Edit5", "Edit6"},  {"Label7", "Edit7", "Edit8"},
                                          {"Label9", "Edit9", "Edit10"}, {"Label11", "Edit11", "Edit12"}};
    // clang-format on
    return bars;
}

// What a screen reader says for each box.
struct AccessibleName {
    const char* control;
    std::u16string_view name;
};
inline const std::vector<AccessibleName>& BoxNames()
{
    static const std::vector<AccessibleName> names = {
        {"Edit1", u"\u0110\u1EC1 b\u00E0i: t\u1EED s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 nh\u1EA5t"},
        {"Edit2", u"\u0110\u1EC1 b\u00E0i: m\u1EABu s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 nh\u1EA5t"},
        {"Edit3", u"\u0110\u1EC1 b\u00E0i: t\u1EED s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 hai"},
        {"Edit4", u"\u0110\u1EC1 b\u00E0i: m\u1EABu s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 hai"},
        {"Edit5", u"Gi\u1EA3i: t\u1EED s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 nh\u1EA5t"},
        {"Edit6", u"Gi\u1EA3i: m\u1EABu s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 nh\u1EA5t"},
        {"Edit7", u"Gi\u1EA3i: t\u1EED s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 hai"},
        {"Edit8", u"Gi\u1EA3i: m\u1EABu s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 hai"},
        {"Edit9", u"\u0110\u00E1p \u00E1n: t\u1EED s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 nh\u1EA5t"},
        {"Edit10", u"\u0110\u00E1p \u00E1n: m\u1EABu s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 nh\u1EA5t"},
        {"Edit11", u"\u0110\u00E1p \u00E1n: t\u1EED s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 hai"},
        {"Edit12", u"\u0110\u00E1p \u00E1n: m\u1EABu s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 hai"},
        {"Edit13", u"K\u1EBFt lu\u1EADn"},
        {"Edit14", u"Gi\u1EA3i: d\u1EA5u so s\u00E1nh"},
        {"Edit15", u"\u0110\u00E1p \u00E1n: d\u1EA5u so s\u00E1nh"},
    };
    return names;
}

// What moves together when the page rearranges the form for a tall, narrow
// screen: inside each group every control keeps its place relative to the
// others. The rows come top to bottom in this order.
struct Group {
    const char* name;
    std::vector<const char*> members;
};
inline const std::vector<Group>& Groups()
{
    // clang-format off
    static const std::vector<Group> groups = {
        {"heading", {"Label13"}},
        {"question row", {"Edit1", "Edit2", "Edit3", "Edit4", "Label1", "Label2", "Label3"}},
        {"solution label", {"Label4"}},
        {"solution row", {"Edit5", "Edit6", "Edit7", "Edit8", "Edit14", "Label6", "Label5", "Label7"}},
        {"answer label", {"Label8"}},
        {"answer row", {"Edit9", "Edit10", "Edit11", "Edit12", "Edit15", "Label9", "Label11"}},
        {"OK", {"Button1"}},
        {"verdict", {"Label12", "Edit13"}},
        {"buttons", {"Button3", "Button2"}},
    };
    // clang-format on
    return groups;
}
inline constexpr const char* kRowsTopToBottom[] = {"question row", "solution row", "answer row"};

inline const Control& ControlNamed(std::string_view name)
{
    for (const Control& control : Controls())
        if (name == control.name)
            return control;
    static const Control none{"", Kind::Label, 0, 0, 0, 0, {}};
    return none;
}

} // namespace expected
