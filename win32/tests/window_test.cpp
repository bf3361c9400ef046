// The real Win32 window under test: the shared scenarios through real keys
// and clicks, the layout against the tests' own table at the prefix's density,
// a change of density, the focus while inactive, the accessible names, and
// whatever a pupil types or pastes.
//
// MIRELTA_EXPECT_DPI and MIRELTA_EXPECT_THEMED say what the Wine prefix was
// set up with, so that a prefix that did not take its settings fails loudly.
#include "under_wine.h"
#include "win32_driver.h"

#include "dpi.h"
#include "expected_layout.h"
#include "form_layout.h"
#include "exercise_model.h"
#include "fraction_oracle.h"

#include <commctrl.h>
#include <oleacc.h>
#include <psapi.h>
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using mirelta::form::ControlId;
using mirelta::win32::MainWindow;
using win32_test::Pump;
using win32_test::UnderWine;

// The tests' own rounding of a 96-dpi length: to the nearest pixel, halves up.
int Scaled(int value, UINT dpi)
{
    // Adding 48, half of 96, before the division turns its cut-off into rounding: 2 at 120 dpi is
    // (240 + 48) / 96 = 3, where 2.5 would have become 2. Division cuts towards zero, so this
    // holds for lengths of zero or more.
    return (value * static_cast<int>(dpi) + 48) / 96;
}

// Position and size are rounded apart and then added, and the layout tests expect the same of the
// window. At 120 dpi a left of 2 and a width of 2 give a right edge of 3 + 3 = 6, while scaling
// the right edge 4 itself would give 5.
RECT ScaledRect(const expected::Control& control, UINT dpi)
{
    const int left = Scaled(control.left, dpi), top = Scaled(control.top, dpi);
    return {left, top, left + Scaled(control.width, dpi), top + Scaled(control.height, dpi)};
}

// The cast keeps the code units as they are, since wchar_t has 16 bits on Windows. The text must
// not be null and is read up to its terminating zero.
std::u16string ToU16(const wchar_t* text)
{
    return {reinterpret_cast<const char16_t*>(text)};
}

// The fallback is for a variable that is not set; one that is set but holds no number reads as 0,
// as atoi has it.
int EnvironmentNumber(const char* name, int otherwise)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : otherwise;
}

// Whether the face the system gives for "Segoe UI" has every letter the
// window draws, read here apart from the window's own choice.
bool SegoeUiHasEveryLetter()
{
    LOGFONTW wanted{};
    // A negative height asks for the character height rather than the cell height. The size has no
    // part in the answer, which is about which glyphs the face has.
    wanted.lfHeight = -16;
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::wcscpy(wanted.lfFaceName, L"Segoe UI");
    HFONT font = CreateFontIndirectW(&wanted);
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const std::u16string& letters = mirelta::form::CharactersDrawn();
    std::vector<WORD> glyphs(letters.size());
    // The flag makes a missing glyph come back as 0xFFFF; without it the font's default glyph
    // would hide the gap. One index is written per UTF-16 code unit, so glyphs has the length of
    // letters.
    const bool read = GetGlyphIndicesW(dc, reinterpret_cast<const wchar_t*>(letters.data()),
                                       static_cast<int>(letters.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS)
        != GDI_ERROR;
    // The old font goes back in first, because a font must not be deleted while a device context
    // still has it selected.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    // A failed read counts as letters missing, so ExpectedFace then asks for the fallback face.
    return read && std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

// "Segoe UI"; where the prefix's Segoe UI lacks letters, the face the window
// must take instead (MIRELTA_EXPECT_FACE). Whether it lacks them is read, not
// assumed: Wine's own choice has them on Debian 13 (Liberation 2.1), not on 12.
std::u16string ExpectedFace()
{
    // With no fallback named, "Segoe UI" is expected outright and the glyphs are not read at all.
    const char* fallback = std::getenv("MIRELTA_EXPECT_FACE");
    if (!fallback)
        return u"Segoe UI";
    // Being static, the answer is worked out on the first call and kept for the process, so the
    // message is printed at most once although the layout test asks for the face at each box and
    // button.
    static const bool served = [] {
        const bool every = SegoeUiHasEveryLetter();
        if (every)
            std::printf("the face this prefix gives for Segoe UI has every letter: no other face expected\n");
        return every;
    }();
    if (served)
        return u"Segoe UI";
    // Widens byte by byte, which is right for a face name in ASCII.
    return std::u16string(fallback, fallback + std::strlen(fallback));
}

// Gives each test a fresh window, already shown, active and with the focus in Edit14, the state
// the tests start from. SetUp uses fatal assertions, so a window that does not get that far fails
// the test before its body runs.
class Win32Window : public testing::Test {
protected:
    void SetUp() override
    {
        const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&classes);
        window = std::make_unique<MainWindow>(GetModuleHandleW(nullptr));
        ASSERT_TRUE(window->Handle());
        ShowWindow(window->Handle(), SW_SHOWNORMAL);
        UpdateWindow(window->Handle());
        SetForegroundWindow(window->Handle());
        // Up to 300 rounds of at least 10 ms, so about three seconds at the least before giving
        // up; the loop ends as soon as the focus arrives. The messages have to be pumped here,
        // since activation and focus are handled on this thread.
        for (int i = 0; i < 300 && GetFocus() != window->Control(ControlId::Edit14); ++i)
            Pump(*window, 10);
        Pump(*window, 50);
        // The process gives up only while no window has yet taken the focus. Once one has, the
        // desktop is known to work, and a later window without focus is an ordinary failure at the
        // assertion below.
        if (GetFocus() != window->Control(ControlId::Edit14) && !desktopWorked) {
            // Wine's desktop now and then comes up without showing any window:
            // tell wine-run.sh, which starts Wine again.
            std::printf("the first window never became active: Wine's desktop is not working\n");
            // _Exit need not write out buffered output, so the message could be lost without this
            // flush.
            std::fflush(stdout);
            // Ends the whole run at once, with no further tests and no destructors; the exit code
            // is what the script sees.
            std::_Exit(75);
        }
        ASSERT_EQ(GetFocus(), window->Control(ControlId::Edit14)) << "the window never took the focus";
        desktopWorked = true;
        // Read from the window itself, so the tests scale their table by the density it really has
        // rather than by the one the environment promises.
        dpi = mirelta::win32::DpiForWindow(window->Handle());
    }

    // The window goes before the next SetUp makes another. A WM_QUIT that its end leaves in the
    // queue is dropped by Pump, so it does not stop the next test's loop.
    void TearDown() override { window.reset(); }

    // Joins the tests' own table, which knows controls by name, to the program's, which knows them
    // by id. A name that is in neither gives null.
    HWND Named(const char* name) const
    {
        for (const auto& entry : mirelta::form::kControls)
            if (entry.name == name)
                return window->Control(entry.id);
        return nullptr;
    }

    RECT ClientRectOf(HWND control) const
    {
        RECT place{};
        GetWindowRect(control, &place);
        // GetWindowRect answers in screen coordinates. Mapping from a null window means from the
        // screen, and the count of 2 takes the rectangle as its two corner points. Relative to the
        // client area, places can be compared even after the frame has moved or grown.
        MapWindowPoints(nullptr, window->Handle(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    std::unique_ptr<MainWindow> window;
    UINT dpi = 96;
    // Shared by all tests of the process, unlike the members above, which are made anew with each
    // fixture.
    static inline bool desktopWorked = false;
};

// ---- The shared scenarios -------------------------------------------------

class Scenarios : public Win32Window, public testing::WithParamInterface<std::size_t> {};

TEST_P(Scenarios, EndInTheirState)
{
    win32_test::Win32Driver driver(*window);
    const std::vector<std::string> failures = scenarios::Run(driver, scenarios::All()[GetParam()]);
    // Checked before the failures are listed: clicks that did not land would make the scenario
    // fail in ways that say nothing about the window.
    ASSERT_FALSE(driver.PointerLost()) << "the pointer never reached a control";
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
}

// One test per scenario, with its index as the parameter. Test names may hold only letters, digits
// and underscores and must differ, so other bytes become underscores and the index goes in front:
// "a b" at index 0 is "0_a_b", and two names that end up alike still differ by their number.
INSTANTIATE_TEST_SUITE_P(Shared, Scenarios, testing::Range<std::size_t>(0, scenarios::All().size()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : scenarios::All()[info.param].name)
                                 name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                                     ? c
                                     : '_';
                             return std::to_string(info.param) + "_" + name;
                         });

// ---- Layout ---------------------------------------------------------------

TEST_F(Win32Window, PrefixGaveTheExpectedDensityAndStyles)
{
    // Without the variables the test expects 96 dpi and visual styles on.
    EXPECT_EQ(dpi, static_cast<UINT>(EnvironmentNumber("MIRELTA_EXPECT_DPI", 96)));
    EXPECT_EQ(IsAppThemed() != FALSE, EnvironmentNumber("MIRELTA_EXPECT_THEMED", 1) != 0);
}

TEST_F(Win32Window, WindowSettings)
{
    wchar_t caption[64] = {};
    GetWindowTextW(window->Handle(), caption, 64);
    EXPECT_EQ(ToU16(caption), expected::kCaption);

    RECT client{};
    GetClientRect(window->Handle(), &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    EXPECT_EQ(client.right, Scaled(expected::kClientWidth, dpi));
    EXPECT_EQ(client.bottom, Scaled(expected::kClientHeight, dpi));

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window->Handle(), GWL_STYLE));
    // WS_CAPTION is made of two bits, so the masked style is compared with the whole value; a test
    // for non-zero would pass with one of them.
    for (DWORD needed :
         {DWORD{WS_CAPTION}, DWORD{WS_SYSMENU}, DWORD{WS_THICKFRAME}, DWORD{WS_MINIMIZEBOX}, DWORD{WS_MAXIMIZEBOX}})
        EXPECT_EQ(style & needed, needed) << std::hex << needed;
    EXPECT_EQ(GetWindow(window->Handle(), GW_OWNER), nullptr); // its own taskbar button
    // A class background given as a system colour is stored as the colour's index plus one.
    EXPECT_EQ(GetClassLongPtrW(window->Handle(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
    EXPECT_NE(GetClassLongPtrW(window->Handle(), GCLP_HICON), 0) << "no icon on the frame";

    // Centred on the work area; a frame larger than it keeps its corner inside.
    RECT frame{};
    GetWindowRect(window->Handle(), &frame);
    MONITORINFO monitor{};
    // GetMonitorInfoW needs the size filled in beforehand to know which structure it was given.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window->Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // The sum of two edges is twice the centre, so a difference of 2 allows the centre to be one
    // pixel off, room for odd sizes. A frame from 100 to 901 on a work area from 0 to 1000 gives
    // 1001 against 1000 and passes. Width and height are judged apart, as a frame may fit one way
    // and not the other.
    if (frame.right - frame.left <= work.right - work.left)
        EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 2);
    else
        EXPECT_EQ(frame.left, work.left);
    if (frame.bottom - frame.top <= work.bottom - work.top)
        EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 2);
    else
        EXPECT_EQ(frame.top, work.top);
}

TEST_F(Win32Window, BoxesAndButtonsFollowTheTable)
{
    // Labels are passed over here because the window paints them itself; their pixels are checked
    // in a test of their own further down.
    for (const expected::Control& control : expected::Controls()) {
        if (control.kind == expected::Kind::Label)
            continue;
        SCOPED_TRACE(control.name);
        HWND handle = Named(control.name);
        ASSERT_TRUE(handle);
        const RECT place = ClientRectOf(handle);
        const RECT wanted = ScaledRect(control, dpi);
        EXPECT_EQ(place.left, wanted.left);
        EXPECT_EQ(place.top, wanted.top);
        EXPECT_EQ(place.right, wanted.right);
        EXPECT_EQ(place.bottom, wanted.bottom);

        wchar_t className[32] = {};
        GetClassNameW(handle, className, 32);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
        EXPECT_TRUE(style & WS_TABSTOP);
        if (control.kind == expected::Kind::Edit) {
            EXPECT_EQ(std::wstring(className), L"Edit");
            EXPECT_TRUE(style & ES_CENTER);
            EXPECT_FALSE(style & (ES_MULTILINE | ES_READONLY));
            // The flood test below relies on the same limit when it expects the first hundred code
            // units of a long paste.
            EXPECT_EQ(SendMessageW(handle, EM_GETLIMITTEXT, 0, 0), 100);
        } else {
            EXPECT_EQ(std::wstring(className), L"Button");
            EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON)); // never the default button
            wchar_t caption[32] = {};
            GetWindowTextW(handle, caption, 32);
            EXPECT_EQ(ToU16(caption), control.text);
        }

        LOGFONTW font{};
        // A control that was given no font answers WM_GETFONT with null, and GetObjectW then
        // fails, which ends the test here.
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0)), sizeof font, &font));
        // The height is scaled as a positive number and negated afterwards, which keeps the
        // rounding of Scaled. The font object tells what was asked for, not the face the system
        // found for it; the glyph test looks at that one.
        EXPECT_EQ(font.lfHeight, -Scaled(expected::kFontPixelHeight, dpi));
        EXPECT_EQ(ToU16(font.lfFaceName), ExpectedFace());
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
    }
}

// The window's client area as shown on the screen.
struct Capture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB

    // Rows lie one after another from the top. Nothing checks the range, so callers keep x and y
    // inside width and height.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Copies from the screen rather than from the window, so the picture holds the child controls and
// whatever else lies over that place. The window has to be in front and painted by then.
Capture CaptureClient(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    Capture shot;
    shot.width = client.right;
    shot.height = client.bottom;
    BITMAPINFO info{};
    // The negative height makes the bitmap run from the top down, so that row 0 is the top one, as
    // At reads it. With 32 bits to a pixel the rows need no padding, and the pixels can be copied
    // in one run.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), shot.width, -shot.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // The bits belong to the bitmap and go with it, so they are copied out before DeleteObject
    // below.
    shot.pixels.assign(first, first + static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
    // The top byte of such a pixel carries no colour and may hold anything; clearing it leaves
    // plain 0x00RRGGBB.
    for (std::uint32_t& pixel : shot.pixels)
        pixel &= 0xFFFFFF;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

bool IsInk(std::uint32_t pixel) // the window-text colour, black here, and its antialiased edge
{
    // All three channels must be dark: 0x606060, 96 in each, counts as ink, while 0x808080 does
    // not, and neither does pure red.
    return ((pixel >> 16) & 0xFF) < 110 && ((pixel >> 8) & 0xFF) < 110 && (pixel & 0xFF) < 110;
}

bool IsRed(std::uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 60 && (pixel & 0xFF) < 60;
}

TEST_F(Win32Window, LabelsArePaintedBeneathTheBoxesAtTheirPlaces)
{
    // Gives the window time to paint before its picture is taken.
    Pump(*window, 100);
    const Capture shot = CaptureClient(window->Handle());
    std::vector<RECT> children;
    for (const expected::Control& control : expected::Controls())
        if (control.kind != expected::Kind::Label)
            children.push_back(ClientRectOf(Named(control.name)));
    // Right and bottom edges lie outside the rectangle, as Windows counts them. Pixels inside a
    // child are left out because a button's caption or a box's text would otherwise pass for a
    // label's ink.
    auto inAChild = [&](int x, int y) {
        for (const RECT& child : children)
            if (x >= child.left && x < child.right && y >= child.top && y < child.bottom)
                return true;
        return false;
    };

    const bool themed = IsAppThemed() != FALSE;
    // Widens the search to both sides, so that text drawn somewhat off its place is still found
    // and measured instead of being cut at the stored edge.
    const int margin = Scaled(12, dpi);
    for (const expected::Control& control : expected::Controls()) {
        if (control.kind != expected::Kind::Label)
            continue;
        SCOPED_TRACE(control.name);
        const RECT stored = ScaledRect(control, dpi);
        // Starts inside out, so the first ink pixel sets all four edges. If none is found, right
        // stays at -1, below left.
        RECT ink{shot.width, shot.height, -1, -1};
        int red = 0;
        for (int y = stored.top; y < stored.bottom && y < shot.height; ++y)
            for (int x = std::max(0, int(stored.left) - margin); x < std::min(shot.width, int(stored.right) + margin);
                 ++x) {
                if (inAChild(x, y))
                    continue;
                const std::uint32_t pixel = shot.At(x, y);
                red += IsRed(pixel);
                if (IsInk(pixel)) {
                    ink.left = std::min(ink.left, LONG{x});
                    ink.top = std::min(ink.top, LONG{y});
                    // One past the pixel, so that the right and bottom edges are exclusive like
                    // those of the stored rectangle.
                    ink.right = std::max(ink.right, LONG{x} + 1);
                    ink.bottom = std::max(ink.bottom, LONG{y} + 1);
                }
            }
        // Ends the test on an untouched rectangle, whose starting values would make the distances
        // below meaningless. For centred labels the sums of the edges are compared, twice the
        // centre, hence the doubled tolerance: at 96 dpi a sum may differ by 10, the centre by 5.
        ASSERT_GT(ink.right, ink.left) << "nothing painted";
        // Within a few pixels: the ink of "và " leaves its trailing space out.
        if (control.anchor == expected::Anchor::Centre)
            EXPECT_LE(std::abs((ink.left + ink.right) - (stored.left + stored.right)), 2 * Scaled(5, dpi));
        else
            EXPECT_LE(std::abs(ink.left - stored.left), Scaled(3, dpi));
        const bool bar = control.text == expected::kBar;
        if (bar && !themed)
            EXPECT_GT(red, 0) << "visual styles are off: the bar shows on red";
        else
            EXPECT_EQ(red, 0);
    }

    // A second look at the bars, from the boxes' side: whatever the label's own place, ink has to
    // show in the gap between the numerator's bottom and the denominator's top.
    for (const expected::Bar& bar : expected::Bars()) {
        SCOPED_TRACE(bar.label);
        const RECT numerator = ClientRectOf(Named(bar.numerator));
        const RECT denominator = ClientRectOf(Named(bar.denominator));
        // Counts dark pixels, not dashes: more than 20 at 96 dpi, more than 30 at 144.
        int dashes = 0;
        for (int y = numerator.bottom; y < denominator.top; ++y)
            for (int x = numerator.left; x < numerator.right; ++x)
                dashes += IsInk(shot.At(x, y));
        EXPECT_GT(dashes, Scaled(20, dpi)) << "the dashes do not show between the boxes";
    }
}

// Every character the window draws in its own font: the labels' and the
// buttons' texts, the verdicts, the signs, and the digits of the numbers.
std::u16string TextsTheWindowDraws()
{
    // A character that comes up more than once does no harm, since the glyph test lists a missing
    // one a single time.
    std::u16string texts = u"0123456789-<>=";
    for (const expected::Control& control : expected::Controls())
        texts += control.text;
    texts += scenarios::kRight;
    texts += scenarios::kWrong;
    return texts;
}

TEST_F(Win32Window, EveryLetterHasAGlyphInTheFontItIsDrawnWith)
{
    // The label painter's font and every control's, as the system resolves it.
    std::vector<HFONT> fonts{window->Font()};
    for (const auto& entry : mirelta::form::kControls)
        if (HWND control = window->Control(entry.id))
            fonts.push_back(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    // unique drops equal neighbours only, so the handles are sorted first. Controls that share a
    // font then have it checked once.
    std::sort(fonts.begin(), fonts.end());
    fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
    const std::u16string texts = TextsTheWindowDraws();
    HDC dc = GetDC(window->Handle());
    for (HFONT font : fonts) {
        ASSERT_TRUE(font);
        const HGDIOBJ previous = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        // Asks for the face the system really selected, which can differ from the name in the font
        // object; the failure message needs that one.
        GetTextFaceW(dc, LF_FACESIZE, face);
        std::vector<WORD> glyphs(texts.size());
        ASSERT_NE(GetGlyphIndicesW(dc, reinterpret_cast<const wchar_t*>(texts.data()), static_cast<int>(texts.size()),
                                   glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
                  GDI_ERROR);
        std::u16string missing;
        // glyphs runs parallel to texts, one index per code unit, so position i names the
        // character that has no glyph.
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (glyphs[i] == 0xFFFF && missing.find(texts[i]) == std::u16string::npos)
                missing += texts[i];
        std::string codes;
        for (const char16_t c : missing) {
            char code[12];
            // A code unit has at most four hex digits, so the longest entry, such as " U+1EDB",
            // takes 7 characters and the terminating zero.
            std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
            codes += code;
        }
        std::string faceName;
        for (const wchar_t* c = face; *c; ++c)
            faceName += *c < 0x80 ? static_cast<char>(*c) : '?';
        EXPECT_TRUE(missing.empty()) << "the face the system gave, \"" << faceName << "\", has no glyph for" << codes;
        SelectObject(dc, previous);
    }
    ReleaseDC(window->Handle(), dc);
}

TEST_F(Win32Window, TabAndShiftTabFollowTheTabOrderAndSkipAHiddenOk)
{
    // The order matters: pressing OK hides it, so the round with the button shown has to come
    // first.
    for (const bool okShown : {true, false}) {
        SCOPED_TRACE(okShown ? "OK shown" : "OK hidden");
        if (!okShown)
            window->Form().Button1Click();
        std::vector<std::string> forwards;
        for (const char* name : expected::TabChainFromEdit1())
            if (okShown || std::string(name) != "Button1")
                forwards.emplace_back(name);

        auto nameOfFocus = [&]() -> std::string {
            for (const expected::Control& control : expected::Controls())
                if (control.kind != expected::Kind::Label && Named(control.name) == GetFocus())
                    return control.name;
            return "?";
        };
        // Each round begins at Edit1, where the chain of names is taken to begin, wherever the
        // round before or the press of OK left the focus.
        SetFocus(Named("Edit1"));
        std::vector<std::string> visited;
        for (std::size_t i = 0; i < forwards.size(); ++i) {
            real_input::SendKey(VK_TAB);
            // SendInput only queues the key; the focus moves when the loop delivers it, so it is
            // read after the pump.
            Pump(*window, 5);
            visited.push_back(nameOfFocus());
        }
        EXPECT_EQ(visited, forwards);

        // The forward walk has come back to its start, and the backward one sets out from there.
        // For a walk from A through B and C to A, forwards is B, C, A; reversed without its first
        // entry it is C, B, and the start added at the end gives C, B, A. The chain must not be
        // empty.
        std::vector<std::string> backwards(forwards.rbegin() + 1, forwards.rend());
        backwards.push_back(forwards.back());
        visited.clear();
        for (std::size_t i = 0; i < backwards.size(); ++i) {
            real_input::SendChord(VK_SHIFT, VK_TAB);
            Pump(*window, 5);
            visited.push_back(nameOfFocus());
        }
        EXPECT_EQ(visited, backwards);
    }
}

TEST_F(Win32Window, ResizingMovesNothing)
{
    std::vector<RECT> before;
    for (const auto& entry : mirelta::form::kControls)
        if (HWND control = window->Control(entry.id))
            before.push_back(ClientRectOf(control));
    // SWP_NOMOVE makes the two zeros for the position count for nothing. The size is that of the
    // whole frame, scaled to the window's density.
    SetWindowPos(window->Handle(), nullptr, 0, 0, Scaled(1400, dpi), Scaled(800, dpi), SWP_NOZORDER | SWP_NOMOVE);
    Pump(*window, 20);
    std::size_t i = 0;
    for (const auto& entry : mirelta::form::kControls)
        if (HWND control = window->Control(entry.id)) {
            const RECT now = ClientRectOf(control);
            // Both loops walk the table in the same order and pass over entries without a window,
            // so i keeps pointing at the same control's earlier place.
            EXPECT_TRUE(EqualRect(&now, &before[i++])) << entry.name;
        }
}

TEST_F(Win32Window, DensityChangeLaysEverythingOutAgain)
{
    const UINT start = dpi;
    // Goes to another density and back again: from 96 to 144 and 96, from 120 to 96 and 120. The
    // way back shows that nothing has been scaled on top of already scaled values.
    for (const UINT target : {start == 96 ? 144U : 96U, start}) {
        SCOPED_TRACE(target);
        RECT suggested{};
        GetWindowRect(window->Handle(), &suggested);
        RECT frame{0, 0, Scaled(expected::kClientWidth, target), Scaled(expected::kClientHeight, target)};
        // Grows the wanted client size to the frame around it, for a window without a menu, since
        // the message suggests a place for the whole frame.
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window->Handle(), GWL_STYLE)), FALSE, 0);
        suggested.right = suggested.left + (frame.right - frame.left);
        suggested.bottom = suggested.top + (frame.bottom - frame.top);
        // Windows sends the density in both halves of wParam and the suggested frame through
        // lParam. SendMessageW returns after the window has handled it, so a pointer to a local
        // rectangle is good for the whole call.
        SendMessageW(window->Handle(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(target, target),
                     reinterpret_cast<LPARAM>(&suggested));
        Pump(*window, 20);

        RECT now{};
        GetWindowRect(window->Handle(), &now);
        EXPECT_TRUE(EqualRect(&now, &suggested)) << "the suggested rectangle was not taken";
        for (const expected::Control& control : expected::Controls()) {
            if (control.kind == expected::Kind::Label)
                continue;
            HWND handle = Named(control.name);
            const RECT place = ClientRectOf(handle);
            const RECT wanted = ScaledRect(control, target);
            EXPECT_TRUE(EqualRect(&place, &wanted)) << control.name;
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0)), sizeof font, &font);
            // A font kept from the old density would show here even if the boxes had been moved
            // rightly.
            EXPECT_EQ(font.lfHeight, -Scaled(expected::kFontPixelHeight, target)) << control.name;
        }
    }
}

// ---- Focus, names, and what a pupil types ----------------------------------

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(Win32Window, NewExerciseWhileInactiveFocusesTheSignBoxOnActivation)
{
    win32_test::Win32Driver driver(*window);
    // Takes the focus away from Edit14, where SetUp left it; otherwise the check at the end could
    // pass with nothing done.
    driver.Type(ControlId::Edit3, u"7", false); // the focus is elsewhere
    ASSERT_EQ(GetFocus(), window->Control(ControlId::Edit3));

    // A bare window to take the activation. It belongs to this same thread, so Pump delivers its
    // messages too.
    WNDCLASSW plain{};
    plain.lpfnWndProc = PlainWindowProc;
    plain.hInstance = GetModuleHandleW(nullptr);
    plain.lpszClassName = L"MireltaTest.Other";
    RegisterClassW(&plain);
    HWND other = CreateWindowExW(0, plain.lpszClassName, L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                 nullptr, nullptr, plain.hInstance, nullptr);
    ASSERT_TRUE(other);
    SetForegroundWindow(other);
    Pump(*window, 50);
    // Windows may refuse a change of the foreground window, and the rest means something only if
    // the other window is really in front.
    ASSERT_EQ(GetForegroundWindow(), other);

    // The handler is called directly because a real click would activate the window first.
    window->Form().Button3Click(); // as a click would, while the window is not active
    Pump(*window, 20);
    EXPECT_EQ(GetForegroundWindow(), other) << "the window took the activation";
    EXPECT_NE(GetFocus(), window->Control(ControlId::Edit14));

    SetForegroundWindow(window->Handle());
    Pump(*window, 50);
    // The focus that could not be set while the window was inactive has to arrive with the
    // activation.
    EXPECT_EQ(GetFocus(), window->Control(ControlId::Edit14));
    DestroyWindow(other);
}

TEST_F(Win32Window, BoxesCarryTheirAccessibleNames)
{
    Pump(*window, 200); // served once the window has been painted
    // The count catches a box that is left out, which the names alone would not tell apart from
    // one answered by the system's own object.
    EXPECT_EQ(window->AccessibleBoxesServed(), expected::BoxNames().size());
    for (const expected::AccessibleName& box : expected::BoxNames()) {
        SCOPED_TRACE(box.control);
        IAccessible* accessible = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(Named(box.control), static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible), reinterpret_cast<void**>(&accessible)),
                  S_OK);
        VARIANT self{};
        self.vt = VT_I4;
        // Asks about the object itself and not about one of its children.
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
        EXPECT_EQ(name ? ToU16(name) : u"", box.name);
        // The string belongs to the caller once it is returned; SysFreeString takes null as well.
        SysFreeString(name);
        accessible->Release();
    }
}

// What changes is told to screen readers as it changes: the verdict box's
// description and the focus coming to it when "OK" is pressed, the sign box's
// description and the focus going back to it with "Làm thêm".
std::vector<std::pair<DWORD, HWND>> toldChanges;

// An out-of-context hook is called on the thread that set it, while that thread handles messages.
// The list is therefore filled during Pump and needs no lock.
void CALLBACK TellChange(HWINEVENTHOOK, DWORD event, HWND control, LONG object, LONG child, DWORD, DWORD)
{
    // Keeps events about the control's client object itself and drops those about its other parts,
    // such as the caret.
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        toldChanges.emplace_back(event, control);
}

TEST_F(Win32Window, ChangesAreToldToScreenReaders)
{
    Pump(*window, 200); // served once the window has been painted
    // The hook takes a range of event numbers, so kinds between these two come along as well; told
    // looks for an exact pair and passes over them. The process id keeps other programs' events
    // out.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, TellChange,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    auto told = [](DWORD event, HWND control) {
        return std::find(toldChanges.begin(), toldChanges.end(), std::pair(event, control)) != toldChanges.end();
    };
    win32_test::Win32Driver driver(*window);
    // The steps build on each other: the second one starts from the answered exercise that the
    // first one leaves.
    const struct {
        const char* step;
        ControlId pressed;
        std::vector<std::pair<DWORD, const char*>> expected;
    } steps[] = {
        {"OK", ControlId::Button1, {{EVENT_OBJECT_DESCRIPTIONCHANGE, "Edit13"}, {EVENT_OBJECT_FOCUS, "Edit13"}}},
        {"Làm thêm",
         ControlId::Button3,
         {{EVENT_OBJECT_DESCRIPTIONCHANGE, "Edit13"},
          {EVENT_OBJECT_DESCRIPTIONCHANGE, "Edit14"},
          {EVENT_OBJECT_FOCUS, "Edit14"}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // Emptied before the click, so that an event from the step before cannot satisfy this one.
        toldChanges.clear();
        driver.Click(step.pressed);
        // The events wait in this thread's queue until it is pumped, so they are looked for only
        // after this.
        Pump(*window, 100);
        for (const auto& [event, control] : step.expected)
            EXPECT_TRUE(told(event, Named(control)))
                << control << (event == EVENT_OBJECT_FOCUS ? ": no focus event" : ": no description change told");
    }
    // Later tests run in the same process, and a hook left in place would go on adding their
    // events to the list.
    UnhookWinEvent(hook);
}

// The shared scenarios check what a screen reader hears with the boxes: the
// descriptions they read are there to be read.
TEST_F(Win32Window, DescriptionsCanBeRead)
{
    Pump(*window, 200); // served once the window has been painted
    const std::optional<std::u16string> description = win32_test::Win32Driver(*window).Description(ControlId::Edit14);
    ASSERT_TRUE(description.has_value());
    EXPECT_FALSE(description->empty()) << "the sign box does not tell the exercise";
}

void Paste(HWND owner, const std::u16string& text)
{
    // A fatal assertion in a helper leaves the helper only. The caller goes on without a paste and
    // fails where it compares the text.
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // The clipboard wants movable memory, and CF_UNICODETEXT a terminating zero, hence the one
    // extra unit.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    auto* target = static_cast<char16_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), target);
    target[text.size()] = 0;
    GlobalUnlock(memory);
    // Once the clipboard has taken the memory the system owns it, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    // The key goes to whichever control has the focus, not to owner, and takes effect at the next
    // Pump. Callers click the box first and pump afterwards.
    real_input::SendChord(VK_CONTROL, 'V');
}

// Something to type: a sign, a look-alike, or one of the odd things that
// arrive from keyboards, input methods and clipboards.
std::u16string PupilText(std::mt19937& random)
{
    static const std::vector<std::u16string> samples = {u"",
                                                        u">",
                                                        u"<",
                                                        u"=",
                                                        u" >",
                                                        u"< ",
                                                        u"==",
                                                        u"\uFF1E",
                                                        u"\u2265",
                                                        u"\u02C3",
                                                        u"=\u0338",
                                                        u"e\u0301\u0323",
                                                        u"\U0001F600",
                                                        u"\u202E>\u202C",
                                                        u"\t",
                                                        u"\u0001",
                                                        u"\u200B",
                                                        u"\uFEFF",
                                                        u"\uFFFD",
                                                        u"-2147483648",
                                                        u"99999999999999999999",
                                                        u"\u0110\u00FAng",
                                                        u"Sai"};
    // Both ends of the distribution are included, hence the size less one.
    return samples[std::uniform_int_distribution<std::size_t>(0, samples.size() - 1)(random)];
}

std::size_t PagefileUsage()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    // The memory committed by the process, which grows with what is not given back even if it has
    // been paged out.
    return counters.PagefileUsage;
}

TEST_F(Win32Window, WhateverIsTypedOrPastedNothingBreaks)
{
    // Wine faults inside its own gdi32 while its edit controls draw the flood
    // below in the face it picks itself for "Segoe UI" where that is Liberation
    // Sans 2.1, which has every letter: seen with Wine 10.0 (Debian 13) and with
    // Wine 8.0 (Debian 12) once fonts-liberation2 is installed. The same flood
    // in Noto Sans, in the other setups of this test, draws without fault.
    if (UnderWine() && std::getenv("MIRELTA_EXPECT_FACE") && ExpectedFace() == u"Segoe UI")
        GTEST_SKIP() << "Wine's gdi32 faults drawing this text in the face Wine picks for Segoe UI";
    win32_test::Win32Driver driver(*window);
    // Ten thousand characters pasted into every box: each keeps the first hundred.
    std::u16string flood;
    // The piece is ten code units long, the emoji counting as two, so 1000 rounds make exactly
    // 10000. The first hundred units are ten whole pieces, and the limit does not cut an emoji in
    // half.
    while (flood.size() < 10000)
        flood += u"<>=\u0110\u00FAng \U0001F600";
    flood.resize(10000);
    for (const auto& entry : mirelta::form::kControls) {
        if (entry.kind != mirelta::form::ControlKind::Edit)
            continue;
        driver.Click(entry.id);
        // Selects what the box holds, so that the paste replaces it. Added to old text, the flood
        // would be cut earlier, as the limit counts the whole content.
        real_input::SendChord(VK_CONTROL, 'A');
        Paste(window->Handle(), flood);
        Pump(*window, 10);
        EXPECT_EQ(driver.Text(entry.id), flood.substr(0, 100)) << entry.name;
    }

    // Exercise after exercise with odd texts typed anywhere: the answer key agrees every time.
    std::vector<ControlId> boxes;
    for (const auto& entry : mirelta::form::kControls)
        if (entry.kind == mirelta::form::ControlKind::Edit)
            boxes.push_back(entry.id);
    // A fixed seed draws the same texts on each run, so an exercise that fails can be met again
    // under its number.
    std::mt19937 random(20261216);
    std::size_t memoryAfterWarmUp = 0;
    const int exercises = EnvironmentNumber("MIRELTA_SOAK_EXERCISES", 60);
    for (int exercise = 0; exercise < exercises; ++exercise) {
        SCOPED_TRACE(exercise);
        // Goes round the boxes in turn, replacing the text in even exercises and adding to it in
        // odd ones.
        driver.Type(boxes[static_cast<std::size_t>(exercise) % boxes.size()], PupilText(random), exercise % 2 == 0);
        driver.Type(ControlId::Edit14, PupilText(random), true);
        // Read back before OK is pressed, because the box may not hold what was sent: a tab or a
        // control character need not end up in it as text. The verdict is judged against what the
        // box holds.
        const std::u16string typed = driver.Text(ControlId::Edit14);
        driver.Click(ControlId::Button1);
        const auto drawn = oracle::Row(driver.Text(ControlId::Edit9), driver.Text(ControlId::Edit10),
                                       driver.Text(ControlId::Edit11), driver.Text(ControlId::Edit12));
        // The numbers are read from the boxes after the press, so this also shows that odd text
        // typed into one of them has not ended up in the exercise.
        ASSERT_TRUE(drawn && oracle::InRange(*drawn));
        ASSERT_EQ(driver.Text(ControlId::Edit15), oracle::Sign(*drawn));
        // The comparison is exact: " >" with its space is wrong even where ">" is the answer.
        ASSERT_EQ(driver.Text(ControlId::Edit13),
                  typed == oracle::Sign(*drawn) ? scenarios::kRight : scenarios::kWrong);
        driver.Click(ControlId::Button3);
        // The next round clicks this button, so the new exercise must have brought it back.
        ASSERT_TRUE(driver.IsVisible(ControlId::Button1));
        if (exercise == 10)
            memoryAfterWarmUp = PagefileUsage();
    }
    const std::size_t memoryAtEnd = PagefileUsage();
    std::printf("committed memory: %zu KiB after 10 exercises, %zu KiB after %d\n", memoryAfterWarmUp / 1024,
                memoryAtEnd / 1024, exercises);
    // Less than 1 MiB may be added after the pass that took the first figure. With 60 exercises 49
    // passes follow it, so a steady loss of about 21 KiB an exercise is enough to fail; more
    // exercises make a smaller one show.
    EXPECT_LT(memoryAtEnd, memoryAfterWarmUp + 1024 * 1024);
}

} // namespace
