// Drives the real mirelta.exe from another process, as a pupil and as
// Windows would: reads its resources, starts it, finds its window and its
// controls, types and clicks with real input, reads what a screen reader
// reads of each control (its accessible object, as MSAA clients and UI
// Automation's bridge read it), and sees it end.
// usage: mirelta_client resources|pupil|close PATH-TO-MIRELTA.EXE
// Exits 0 when all is as it should be; prints what is not, and exits 1; exits
// 75 when the program's window never showed (see wine-run.sh).
#include "exercise_model.h"
#include "expected_layout.h"
#include "fraction_oracle.h"
#include "real_input.h"
#include "spoken_texts.h"
#include "under_wine.h"
#include "window_scenarios.h"

#include <windows.h>
#include <oleacc.h>
#include <psapi.h>

#include <cstdio>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace {

using scenarios::detail::ExerciseOf;
using scenarios::detail::Utf8;
using win32_test::UnderWine;

// Shared by every check in a run and raised in Check alone. The commands turn it into exit code 1
// when it is above zero, so one failed check is enough to fail the run, however many pass after
// it.
int failures = 0;

// Prints the result and carries on, so one run can report several failures. A caller that can't
// continue after a failed check has to test the condition again itself and return.
void Check(bool good, const char* what)
{
    std::printf("%s: %s\n", good ? "ok  " : "FAIL", what);
    if (!good)
        ++failures;
}

// Copies unit by unit without conversion: wchar_t is 16 bits on Windows, so both strings hold the
// same UTF-16.
std::u16string U16(const std::wstring& text)
{
    return {text.begin(), text.end()};
}

// ---- Resources ------------------------------------------------------------

std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name)
{
    wchar_t* value = nullptr;
    UINT length = 0;
    // The block name is the language and the code page in hexadecimal: 0409, then 04E4, which is
    // 1252. It has to agree with the Translation pair that CheckResources tests, or the strings
    // are not found here.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
        return {};
    // The pointer leads into the info buffer; returning a std::wstring copies the text out, up to
    // its terminating null.
    return value;
}

int CheckResources(const wchar_t* exe)
{
    DWORD ignored = 0;
    // The size is 0 when the file has no readable version resource. The vector is then empty, and
    // the next check fails without calling GetFileVersionInfoW.
    std::vector<BYTE> info(GetFileVersionInfoSizeW(exe, &ignored));
    Check(!info.empty() && GetFileVersionInfoW(exe, 0, static_cast<DWORD>(info.size()), info.data()),
          "the version resource is readable");
    if (info.empty())
        return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block holds the binary version numbers. On failure the pointer stays null, which
    // the next check tests before it reads through it.
    VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    Check(fixed && fixed->dwFileVersionMS == MIRELTA_VERSION_HIGH && fixed->dwFileVersionLS == MIRELTA_VERSION_LOW
              && fixed->dwProductVersionMS == MIRELTA_VERSION_HIGH && fixed->dwProductVersionLS == MIRELTA_VERSION_LOW,
          "file and product version " MIRELTA_VERSION);
    WORD* translation = nullptr;
    VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length);
    // The length is in bytes, so 4 stands for one pair of WORDs: the language, then the code page.
    Check(translation && length >= 4 && translation[0] == 0x0409 && translation[1] == 1252,
          "US English, code page 1252");
    Check(VersionString(info, L"ProductName") == L"Mirelta", "ProductName Mirelta");
    Check(VersionString(info, L"FileDescription") == L"Mirelta", "FileDescription Mirelta");
    Check(VersionString(info, L"LegalCopyright").find(L"MIT License") != std::wstring::npos,
          "LegalCopyright names the MIT License");
    // The empty wide literal joins the narrow version literal beside it and makes the whole a wide
    // string, so one macro serves both the comparison and the printed message.
    Check(VersionString(info, L"FileVersion") == L"" MIRELTA_VERSION, "FileVersion " MIRELTA_VERSION);
    Check(VersionString(info, L"ProductVersion") == L"" MIRELTA_VERSION, "ProductVersion " MIRELTA_VERSION);

    // Mapped as data, the program is not run and its DLLs are not loaded, yet the resource
    // functions accept the handle.
    HMODULE image = LoadLibraryExW(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    Check(image != nullptr, "the program loads as resources");
    if (!image)
        return 1;
    HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    Check(found != nullptr, "a manifest resource, number 1");
    if (found) {
        const auto* text = static_cast<const char*>(LockResource(LoadResource(image, found)));
        // A resource has no terminating null, so its length comes from SizeofResource. The string
        // is a copy that can be searched like any other.
        const std::string manifest(text, SizeofResource(image, found));
        for (const char* needed :
             {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor<",
              ">true/pm<", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
              "level=\"asInvoker\" uiAccess=\"false\"", "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
              "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
              "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
            Check(manifest.find(needed) != std::string::npos, needed);
    }
    HRSRC icons = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    Check(icons != nullptr, "an icon group, number 1");
    if (icons) {
        const auto* group = static_cast<const WORD*>(LockResource(LoadResource(image, icons)));
        // An icon group starts with three WORDs: a reserved one, the type, and the number of
        // images. Index 2 is therefore the image count.
        Check(group[2] >= 4, "the icon comes in several sizes");
    }
    // Comes last because the icon group is read straight from the mapped image, which this call
    // unmaps.
    FreeLibrary(image);
    return failures ? 1 : 0;
}

// ---- The running program --------------------------------------------------

struct Program {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    // Filled by FindControls. Reading a missing name with [] would add a null handle, so AsAPupil
    // goes on only once all 18 names are in.
    std::map<std::string, HWND> controls; // by the expected table's names
};

// Starts the program, then looks for its window up to 300 times, 50 ms apart: about 15 seconds on
// top of the wait for input idle. False means that the process did not start or that no window
// appeared in that time.
bool Start(const wchar_t* exe, Program& program)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as one argument. The string is a named, writable
    // copy because CreateProcessW may modify its command line.
    std::wstring command = std::wstring(L"\"") + exe + L"\"";
    if (!CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &program.process))
        return false;
    // An idle process may not have shown its window yet, so this only shortens the polling below
    // and does not replace it.
    WaitForInputIdle(program.process.hProcess, 10000);
    for (int i = 0; i < 300 && !program.window; ++i) {
        struct Search {
            DWORD id;
            HWND found;
        } search{program.process.dwProcessId, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) CALLBACK -> BOOL { // stdcall on 32-bit x86
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                // Accepts a visible window of the new process that has neither parent nor owner,
                // as MainWindow creates its own. The window stays hidden until the first exercise
                // is drawn, so finding it visible also means that its creation handler has run.
                if (owner == s->id && IsWindowVisible(window) && !GetParent(window)) {
                    s->found = window;
                    // FALSE ends the enumeration at the first match.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        program.window = search.found;
        if (!program.window)
            Sleep(50);
    }
    return program.window != nullptr;
}

std::wstring TextOf(HWND control)
{
    // Zeroed, so a message that fails gives an empty string. Text beyond 255 characters is cut
    // off.
    wchar_t text[256] = {};
    SendMessageW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text)); // GetWindowText stops at other processes
    return text;
}

// The vertical density of the screen, which FindControls uses to turn the table's 96-dpi positions
// into pixels.
int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Finds each box and button by where the table puts it.
void FindControls(Program& program)
{
    const int dpi = ScreenDpi();
    std::vector<HWND> children;
    EnumChildWindows(
        program.window,
        [](HWND child, LPARAM data) CALLBACK -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    // The labels are painted by the window itself and are not child windows, so they are not
    // counted here.
    Check(children.size() == 18, "15 boxes and 3 buttons, and no other child window");
    for (HWND child : children) {
        RECT place{};
        GetWindowRect(child, &place);
        // Turns the rectangle's two corners from screen to client coordinates, in which the table
        // places the controls. MulDiv then rounds just as the program's Scale does: at 120 dpi a
        // left of 33 becomes 41.25, so 41 on both sides, and an exact comparison holds.
        MapWindowPoints(nullptr, program.window, reinterpret_cast<POINT*>(&place), 2);
        for (const expected::Control& control : expected::Controls())
            if (place.left == MulDiv(control.left, dpi, 96) && place.top == MulDiv(control.top, dpi, 96))
                program.controls[control.name] = child;
    }
    // The map holds one entry per name, so a control that is out of place leaves its name missing
    // and the count below 18.
    Check(program.controls.size() == 18, "every box and button where the table puts it");
}

void Settle()
{
    // Real input is handled by the other process in its own time; without a pause the next read
    // could come before the program has reacted.
    Sleep(100);
}

void ClickOn(HWND control)
{
    Check(real_input::ClickOn(control, Settle), "the pointer reached the control");
}

void TypeText(const std::wstring& text)
{
    real_input::SendText(std::wstring_view(text));
    Settle();
}

// Waits up to 10 seconds for the process to end by itself. Success needs both the end and exit
// code 0; a program still running is stopped, so that it does not outlive the test.
bool ComesToAnEnd(Program& program, const char* after)
{
    const bool ended = WaitForSingleObject(program.process.hProcess, 10000) == WAIT_OBJECT_0;
    DWORD code = 99;
    // For a process still running this gives 259 (STILL_ACTIVE), which is what gets printed then.
    GetExitCodeProcess(program.process.hProcess, &code);
    std::printf("after %s: %s, exit code %lu\n", after, ended ? "ended" : "still running",
                static_cast<unsigned long>(code));
    if (!ended)
        TerminateProcess(program.process.hProcess, 99);
    return ended && code == 0;
}

bool UsesCommonControls6(const Program& program)
{
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!EnumProcessModules(program.process.hProcess, modules, sizeof modules, &bytes))
        return false;
    // EnumProcessModules reports bytes, so the count is that number divided by the handle size.
    // The first module with comctl32.dll in its path decides the answer.
    for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameExW(program.process.hProcess, modules[i], path, MAX_PATH);
        std::wstring lower(path);
        for (wchar_t& c : lower)
            c = static_cast<wchar_t>(std::towlower(c));
        if (lower.find(L"comctl32.dll") != std::wstring::npos) {
            std::printf("comctl32 loaded from %ls\n", path);
            // Version 6 lives in the side-by-side store; version 5 in system32.
            return lower.find(L"winsxs") != std::wstring::npos && lower.find(L"common-controls") != std::wstring::npos
                && lower.find(L"6.0") != std::wstring::npos;
        }
    }
    return false;
}

// ---- What a screen reader reads --------------------------------------------

struct Heard {
    // Stays false when no accessible object was obtained, which tells that case from an object
    // whose texts are empty.
    bool read = false;
    std::u16string name, value, description;
    long role = 0;
    long state = 0;
};

// Takes ownership: the BSTR is freed here and must not be used afterwards. Null gives an empty
// string, and SysFreeString accepts null.
std::u16string FromBstr(BSTR text)
{
    std::u16string copy = text ? reinterpret_cast<const char16_t*>(text) : u"";
    SysFreeString(text);
    return copy;
}

// The control's accessible object, read as a screen reader reads it.
Heard Read(HWND control)
{
    Heard heard;
    IAccessible* object = nullptr;
    // Asking for the client object sends the control WM_GETOBJECT, so a box served by
    // AccessibleControls answers with its own object and any other control with the standard one.
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))
        || !object)
        return heard;
    VARIANT self{};
    self.vt = VT_I4;
    // Asks about the object itself and not one of its children.
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    heard.read = true;
    // Compared with S_OK because S_FALSE, which also counts as success, means that there is no
    // such text. The field then stays empty.
    if (object->get_accName(self, &text) == S_OK)
        heard.name = FromBstr(text);
    // FromBstr has freed the last string, so the pointer is cleared before the next call to keep a
    // stale one from being freed again.
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK)
        heard.value = FromBstr(text);
    text = nullptr;
    if (object->get_accDescription(self, &text) == S_OK)
        heard.description = FromBstr(text);
    VARIANT answer{};
    // A role may also come back as a string; anything but a number leaves the role at 0, which
    // PrintHeard shows as a question mark.
    if (object->get_accRole(self, &answer) == S_OK && answer.vt == VT_I4)
        heard.role = answer.lVal;
    VariantInit(&answer);
    if (object->get_accState(self, &answer) == S_OK && answer.vt == VT_I4)
        heard.state = answer.lVal;
    object->Release();
    return heard;
}

// What a screen reader says as the focus comes to the control: its name, its
// role, its value and its description.
void PrintHeard(const char* when, const Heard& heard)
{
    const char* role = heard.role == ROLE_SYSTEM_TEXT ? "edit" : heard.role == ROLE_SYSTEM_PUSHBUTTON ? "button" : "?";
    // Each separator is printed only with the text that follows it, so a box with no value or
    // description leaves no stray comma.
    std::printf("heard %s: %s, %s%s%s%s%s%s\n", when, Utf8(heard.name).c_str(), role, heard.value.empty() ? "" : ", ",
                Utf8(heard.value).c_str(), heard.description.empty() ? "" : ", ", Utf8(heard.description).c_str(),
                heard.state & STATE_SYSTEM_FOCUSED ? " (focused)" : "");
}

// Every box by its label's words, with its value; every button by its caption.
void CheckEveryControlIsNamed(Program& program)
{
    for (const expected::AccessibleName& box : expected::BoxNames()) {
        // The value is compared with the box's own text and not a fixed one, since the exercise
        // shown differs from run to run.
        const Heard heard = Read(program.controls[box.control]);
        const std::string what = std::string(box.control) + " is read by its name, as a box, with its value";
        Check(heard.read && heard.name == box.name && heard.role == ROLE_SYSTEM_TEXT
                  && heard.value == U16(TextOf(program.controls[box.control])),
              what.c_str());
        if (std::string_view(box.control) == "Edit1")
            PrintHeard("Edit1", heard);
    }
    for (const char* button : {"Button1", "Button2", "Button3"}) {
        const Heard heard = Read(program.controls[button]);
        const std::string what = std::string(button) + " is read by its caption, as a button";
        // Wine's standard object (Wine 8 and 10) gives a button the role of a
        // window's client area, where Windows' gives that of a push button.
        const bool pushButton
            = heard.role == ROLE_SYSTEM_PUSHBUTTON || (UnderWine() && heard.role == ROLE_SYSTEM_CLIENT);
        Check(heard.read && heard.name == U16(TextOf(program.controls[button])) && pushButton, what.c_str());
    }
}

// The boxes answer with their own objects once the window is first painted.
bool BoxesAreNamed(Program& program)
{
    // The first box stands for the rest: NameControls serves them all while handling one message,
    // posted after the first paint. The window can be visible before that, hence up to 200 tries,
    // 50 ms apart.
    const std::u16string_view name = expected::BoxNames().front().name;
    for (int i = 0; i < 200; ++i) {
        if (Read(program.controls[expected::BoxNames().front().control]).name == name)
            return true;
        Sleep(50);
    }
    return false;
}

constexpr int kNoWindowShown = 75;

// Starts the program; false, with the program stopped, when its window never showed.
bool StartShown(const wchar_t* exe, Program& program)
{
    // A window that does not show counts as a failed check too, but the callers return
    // kNoWindowShown and not 1.
    Check(Start(exe, program), "mirelta.exe starts and shows its window");
    if (!program.window)
        TerminateProcess(program.process.hProcess, 99);
    return program.window != nullptr;
}

// Plays two rounds, the first answered correctly and the second wrongly, then leaves by the
// program's own button. FindControls has to come before anything that looks up a control by name.
int AsAPupil(const wchar_t* exe)
{
    Program program;
    if (!StartShown(exe, program))
        return kNoWindowShown;
    Check(TextOf(program.window) == L"1.-Mirelta (To\u00E1n 6)", "its caption");
    Check(UsesCommonControls6(program), "version 6 of the common controls is active in it");
    FindControls(program);
    if (program.controls.size() != 18) {
        // Without every control the rounds can't be played, and the program would wait for input
        // indefinitely, so it is stopped here.
        TerminateProcess(program.process.hProcess, 99);
        return 1;
    }
    auto text = [&](const char* name) { return U16(TextOf(program.controls[name])); };
    // Typed input goes to the foreground window. Becoming active also lets the program give the
    // focus to the control it remembered, here the sign box.
    SetForegroundWindow(program.window);
    Sleep(300);
    // Needed on this thread before accessible objects are read across processes, since they come
    // through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Check(BoxesAreNamed(program), "a screen reader reads the boxes' names");
    CheckEveryControlIsNamed(program);

    for (int round = 0; round < 2; ++round) {
        const auto drawn = oracle::Row(text("Edit1"), text("Edit2"), text("Edit3"), text("Edit4"));
        Check(drawn && oracle::InRange(*drawn), "the question row shows an exercise");
        // Leaves the loop but not the function: the program is still closed by its button below,
        // and the failed check sets the exit code.
        if (!drawn)
            break;
        const mirelta::ExerciseState exercise = ExerciseOf(*drawn);
        const Heard signBox = Read(program.controls["Edit14"]);
        PrintHeard("the sign box", signBox);
        Check(signBox.description == mirelta::form::SpokenExercise(exercise), "the sign box tells the exercise");
        Check(signBox.state & STATE_SYSTEM_FOCUSED, "and has the focus");
        Check(Read(program.controls["Edit13"]).description.empty(), "the verdict box tells nothing yet");
        // The caret is in the sign box from the start: type straight away.
        const std::u16string sign = oracle::Sign(*drawn);
        // Round 0 types the right sign. Round 1 types a wrong one: ">" when the answer is "<", and
        // "<" when it is ">" or "=".
        const std::u16string typed = round == 0 ? sign : (sign == u"<" ? u">" : u"<");
        TypeText(std::wstring(typed.begin(), typed.end()));
        Check(text("Edit14") == typed, "the typed sign is in the sign box");
        ClickOn(program.controls["Button1"]);
        // The correct sign is expected in both rounds, whatever was typed; the verdict alone
        // depends on the answer.
        Check(text("Edit15") == sign, "OK shows the correct sign");
        Check(text("Edit13") == (round == 0 ? u"\u0110\u00FAng" : u"Sai"), "and the verdict");
        Check(!IsWindowVisible(program.controls["Button1"]), "and OK is gone");
        const Heard verdictBox = Read(program.controls["Edit13"]);
        PrintHeard("after OK", verdictBox);
        Check(verdictBox.value == text("Edit13") && verdictBox.description == mirelta::form::SpokenAnswer(exercise),
              "the verdict box is read with the verdict and the answer");
        // OK had the focus from the click and then hid itself. SetVisible passes the focus on
        // first, so the keyboard is not left on a hidden button.
        Check(verdictBox.state & STATE_SYSTEM_FOCUSED, "and has the focus");
        ClickOn(program.controls["Button3"]);
        // OK has to be back as well, because the next round clicks it again.
        Check(text("Edit14").empty() && text("Edit13").empty() && IsWindowVisible(program.controls["Button1"]),
              "Làm thêm poses a new exercise");
        const Heard cleared = Read(program.controls["Edit13"]);
        PrintHeard("the verdict box after Làm thêm", cleared);
        // The answer to the last exercise must not linger in the description, or a screen reader
        // would read it out during the new one.
        Check(cleared.description.empty(), "and the verdict box tells nothing");
    }
    ClickOn(program.controls["Button2"]);
    Check(ComesToAnEnd(program, "Kết thúc"), "Kết thúc ends the program with exit code 0");
    return failures ? 1 : 0;
}

int ByTheFrame(const wchar_t* exe)
{
    Program program;
    if (!StartShown(exe, program))
        return kNoWindowShown;
    // What the close box of the frame sends.
    PostMessageW(program.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Check(ComesToAnEnd(program, "the frame's close"), "the frame's close ends the program with exit code 0");
    return failures ? 1 : 0;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    // The program's own name counts as the first argument, so 3 means a command and a path. Wrong
    // usage exits with 2, apart from 1 for failed checks and 75 for no window.
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirelta_client resources|pupil|close PATH-TO-MIRELTA.EXE\n");
        return 2;
    }
    const std::wstring command = argv[1];
    if (command == L"resources")
        return CheckResources(argv[2]);
    if (command == L"pupil")
        return AsAPupil(argv[2]);
    if (command == L"close")
        return ByTheFrame(argv[2]);
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
