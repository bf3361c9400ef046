// Whether the test runs under Wine rather than Windows, for the few checks
// that name a Wine fault.
#pragma once

#include <windows.h>

namespace win32_test {

inline bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

} // namespace win32_test
