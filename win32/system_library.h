// Loading a system DLL at run time: from the system folder only, never from
// the program's own folder or the current one.
#pragma once

#include <windows.h>

#include <string>

namespace mirelta::win32 {

[[nodiscard]] inline HMODULE LoadSystemLibrary(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryW(path.c_str());
}

// A function of a loaded DLL, or null.
template <typename FunctionType> [[nodiscard]] FunctionType Function(HMODULE library, const char* name)
{
    const FARPROC found = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<FunctionType>(reinterpret_cast<void (*)()>(found));
}

} // namespace mirelta::win32
