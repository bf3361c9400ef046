// Ends a start-up measurement at the first complete paint of the program's
// window, under Windows or Wine: once the top-level window has painted and no
// window of the thread waits to be painted, it prints the wall-clock time
// and the peak working set, and ends the process. Linked into a benchmark
// beside an unchanged wWinMain: a hook on the thread's window procedures.
#include <windows.h>
#include <psapi.h>

#include <cstdio>

namespace {

HHOOK hook = nullptr;
bool windowPainted = false;

void Report()
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    // 100 ns ticks since 1601 to nanoseconds since 1970.
    const unsigned long long unixNs = (ticks.QuadPart - 116444736000000000ULL) * 100ULL;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("first_paint_ns=%llu peak_working_set_kib=%llu\n", unixNs,
                static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024));
    std::fflush(stdout);
    ExitProcess(0);
}

LRESULT CALLBACK AfterWindowProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (call->message == WM_PAINT) {
            if (!(GetWindowLongPtrW(call->hwnd, GWL_STYLE) & WS_CHILD))
                windowPainted = true;
            if (windowPainted && !(HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT))
                Report();
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

struct InstallProbe {
    InstallProbe() { hook = SetWindowsHookExW(WH_CALLWNDPROCRET, AfterWindowProcedure, nullptr, GetCurrentThreadId()); }
} installProbe;

} // namespace
