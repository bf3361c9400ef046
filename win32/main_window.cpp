#include "main_window.h"

#include "dpi.h"
#include "window_font.h"
#include "window_geometry.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <string>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0 // Windows 8.1 and later send it; older systems never do
#endif

namespace mirelta::win32 {
namespace {

using form::ControlId;
using form::ControlKind;
using form::ControlLayout;
using form::kControls;
using form::kWindow;

constexpr wchar_t kClassName[] = L"Mirelta.TForm1";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
// Control identifiers start well above IDOK and IDCANCEL, which mean nothing here.
constexpr int kFirstControlId = 100;
// Posted once the window is first painted: the accessible names come after it.
constexpr UINT kNameControlsMessage = WM_APP + 1;
constexpr WORD kIconId = 1;

std::wstring Wide(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

RECT Scaled(const form::Bounds& bounds, UINT dpi)
{
    const int left = Scale(bounds.left, dpi);
    const int top = Scale(bounds.top, dpi);
    return {left, top, left + Scale(bounds.width, dpi), top + Scale(bounds.height, dpi)};
}

HICON LoadIconSized(HINSTANCE instance, int widthMetric, int heightMetric)
{
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

} // namespace

MainWindow::MainWindow(HINSTANCE instance)
    : form_(*this)
{
    if (!Create(instance)) {
        if (window_)
            DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    // The creation event.
    form_.FormCreate();
}

MainWindow::~MainWindow()
{
    if (window_)
        DestroyWindow(window_);
    if (font_)
        DeleteObject(font_);
}

bool MainWindow::Create(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconSized(instance, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = LoadIconSized(instance, SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;

    // Made at no size first: its density is known only once it exists.
    const std::wstring caption = Wide(kWindow.caption);
    if (!CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, 0, 0, 0, 0, nullptr, nullptr, instance, this))
        return false;

    // Centred on the work area of the screen it opens on, kept reachable.
    dpi_ = DpiForWindow(window_);
    const SIZE frame = FrameSizeForClient({Scale(kWindow.clientWidth, dpi_), Scale(kWindow.clientHeight, dpi_)}, kStyle,
                                          kExStyle, dpi_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const form::Point corner = form::CentredPlacement(
        frame.cx, frame.cy, {work.left, work.top, work.right - work.left, work.bottom - work.top});
    SetWindowPos(window_, nullptr, corner.x, corner.y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    ChooseFontAndFitLabels();
    // Boxes and buttons in the table's order, which is also their stacking
    // order, made where they belong: under Wine every move of a child window
    // costs about as much as making it.
    for (const ControlLayout& entry : kControls) {
        if (entry.kind == ControlKind::Label)
            continue;
        const bool box = entry.kind == ControlKind::Edit;
        const std::wstring text = Wide(entry.text);
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP
            | (box ? static_cast<DWORD>(ES_CENTER | ES_AUTOHSCROLL) : static_cast<DWORD>(BS_PUSHBUTTON));
        const auto id = static_cast<INT_PTR>(kFirstControlId + static_cast<int>(form::IndexOf(entry.id)));
        const RECT place = Scaled(entry.bounds, dpi_);
        HWND control = CreateWindowExW(box ? WS_EX_CLIENTEDGE : 0, box ? WC_EDITW : WC_BUTTONW, text.c_str(), style,
                                       place.left, place.top, place.right - place.left, place.bottom - place.top,
                                       window_, reinterpret_cast<HMENU>(id), instance, nullptr);
        if (!control)
            return false;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (box)
            SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(kWindow.boxMaxLength), 0);
        controls_[form::IndexOf(entry.id)] = control;
    }

    themed_ = IsAppThemed() != FALSE;
    return true;
}

void MainWindow::LayOut(UINT dpi)
{
    dpi_ = dpi;
    for (const ControlLayout& entry : kControls) {
        if (HWND control = Control(entry.id)) {
            const RECT place = Scaled(entry.bounds, dpi);
            SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ApplyFont();
}

void MainWindow::ApplyFont()
{
    const HFONT previousFont = font_;
    ChooseFontAndFitLabels();
    for (const ControlLayout& entry : kControls)
        if (HWND control = Control(entry.id))
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (previousFont)
        DeleteObject(previousFont);
    InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::ChooseFontAndFitLabels()
{
    // One DC for both: under Wine each costs a round trip to the server.
    HDC dc = GetDC(window_);
    font_ = MakeWindowFont(dpi_, dc);
    FitLabels(dc);
    ReleaseDC(window_, dc);
}

void MainWindow::FitLabels(HDC dc)
{
    // Labels take their text's size in the face actually used.
    const UINT dpi = dpi_;
    const HGDIOBJ previous = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    for (const ControlLayout& entry : kControls) {
        if (entry.kind != ControlKind::Label)
            continue;
        SIZE extent{};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(entry.text.data()),
                              static_cast<int>(entry.text.size()), &extent);
        const RECT stored = Scaled(entry.bounds, dpi);
        const form::Bounds fitted
            = form::FitLabelToText({stored.left, stored.top, stored.right - stored.left, stored.bottom - stored.top},
                                   entry.align, extent.cx, metrics.tmHeight);
        labelRects_[form::IndexOf(entry.id)]
            = {fitted.left, fitted.top, fitted.left + fitted.width, fitted.top + fitted.height};
    }
    SelectObject(dc, previous);
}

void MainWindow::PaintLabels(HDC dc) const
{
    // Beneath every box and button: the window clips its children out.
    static const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const HGDIOBJ previous = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (const ControlLayout& entry : kControls) {
        if (entry.kind != ControlKind::Label)
            continue;
        RECT place = labelRects_[form::IndexOf(entry.id)];
        // The bars' own colour is a background that visual styles leave unpainted.
        if (entry.redBackground && !themed_)
            FillRect(dc, &place, red);
        const UINT align = entry.align == form::TextAlign::Centre ? DT_CENTER : DT_LEFT;
        DrawTextW(dc, reinterpret_cast<const wchar_t*>(entry.text.data()), static_cast<int>(entry.text.size()), &place,
                  align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    SelectObject(dc, previous);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->controls_.fill(nullptr);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            const int index = LOWORD(wParam) - kFirstControlId;
            if (index >= 0 && index < static_cast<int>(form::kControlCount))
                if (const ClickHandler handler = ClickHandlerOf(kControls[static_cast<std::size_t>(index)].id)) {
                    (form_.*handler)();
                    return 0;
                }
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        PaintLabels(dc);
        EndPaint(window_, &paint);
        if (!painted_) {
            painted_ = true;
            PostMessageW(window_, kNameControlsMessage, 0, 0);
        }
        return 0;
    }
    case kNameControlsMessage:
        NameControls();
        return 0;
    case WM_ACTIVATE:
        // Remember where the focus was, to give it back on the next activation.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window_, focus))
                focusOnActivation_ = focus;
        }
        break;
    case WM_SETFOCUS:
        if (focusOnActivation_ && IsWindowVisible(focusOnActivation_)) {
            SetFocus(focusOnActivation_);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        // The controls and the font first, then the size the system suggests.
        LayOut(HIWORD(wParam));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_THEMECHANGED:
        themed_ = IsAppThemed() != FALSE;
        InvalidateRect(window_, nullptr, TRUE);
        break;
    case WM_DESTROY:
        accessibility_.Clear();
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool MainWindow::PreTranslateMessage(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    switch (message.wParam) {
    case VK_TAB:
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
            return false;
        MoveFocus(GetFocus(), GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_RETURN: {
        // No default button: Enter presses a button only while it has the focus.
        HWND focus = GetFocus();
        if (const ControlLayout* entry = LayoutOfChild(focus); entry && entry->kind == ControlKind::Button)
            SendMessageW(focus, BM_CLICK, 0, 0);
        return true;
    }
    case VK_ESCAPE: // no cancel button either
        return true;
    default:
        return false;
    }
}

void MainWindow::MoveFocus(HWND from, bool backwards)
{
    auto canTakeFocus = [this](ControlId id) {
        HWND control = Control(id);
        return IsWindowVisible(control) && IsWindowEnabled(control);
    };
    const ControlLayout* entry = LayoutOfChild(from);
    const std::optional<ControlId> next
        = form::NextTabStop(entry ? std::optional(entry->id) : std::nullopt, backwards, canTakeFocus);
    if (!next)
        return;
    SetFocus(Control(*next));
    if (form::LayoutOf(*next).kind == ControlKind::Edit)
        SendMessageW(Control(*next), EM_SETSEL, 0, -1); // as a dialog does
}

const ControlLayout* MainWindow::LayoutOfChild(HWND control) const
{
    if (!control)
        return nullptr;
    const int index = GetDlgCtrlID(control) - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(form::kControlCount)
        || controls_[static_cast<std::size_t>(index)] != control)
        return nullptr;
    return &kControls[static_cast<std::size_t>(index)];
}

void MainWindow::NameControls()
{
    // Buttons are named by their captions; boxes have no text of their own to be named by.
    for (const ControlLayout& entry : kControls)
        if (entry.kind == ControlKind::Edit)
            accessibility_.Serve(Control(entry.id), entry.accessibleName);
}

void MainWindow::SetDescription(ControlId control, std::u16string_view description)
{
    // Kept until the boxes are served, after the first paint, then told as set.
    accessibility_.Describe(Control(control), description);
}

void MainWindow::Announce(std::u16string_view)
{
    // Nothing to add: "OK" hides itself, the focus goes on to the verdict box,
    // and a screen reader reads the box as the focus comes to it: its name, its
    // value (the verdict) and its description (the answer), which is what the
    // announcement says.
}

void MainWindow::SetText(ControlId box, std::u16string_view text)
{
    const std::wstring copy = Wide(text);
    SetWindowTextW(Control(box), copy.c_str());
}

std::u16string MainWindow::Text(ControlId box) const
{
    HWND control = Control(box);
    const int length = GetWindowTextLengthW(control);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    const int copied = GetWindowTextW(control, reinterpret_cast<wchar_t*>(text.data()), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void MainWindow::SetVisible(ControlId id, bool visible)
{
    HWND control = Control(id);
    // A control hidden while it has the focus hands it on, so that the keyboard still works.
    if (!visible && GetFocus() == control)
        MoveFocus(control, false);
    if (!visible && focusOnActivation_ == control)
        focusOnActivation_ = nullptr;
    ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
}

void MainWindow::MakeActiveControl(ControlId id)
{
    // Now if the window is active, else when it next becomes active.
    HWND control = Control(id);
    focusOnActivation_ = control;
    if (window_ && GetForegroundWindow() == window_)
        SetFocus(control);
}

void MainWindow::CloseWindow()
{
    // After the click that asked for it has been handled.
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

} // namespace mirelta::win32
