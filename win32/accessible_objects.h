// What screen readers read of the boxes: each box answers WM_GETOBJECT with an
// accessible object of its own, which is Windows' standard object for the
// control (role, value, state, place) with the name and the description the
// form gives. Every MSAA client, and UI Automation through its MSAA bridge,
// reads such objects, on Windows and under Wine alike. oleacc and COM are
// loaded only when a client first asks, so that they cost the start-up nothing.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mirelta::win32 {

class BoxObject;

class AccessibleControls {
public:
    AccessibleControls() = default;
    AccessibleControls(const AccessibleControls&) = delete;
    AccessibleControls& operator=(const AccessibleControls&) = delete;
    ~AccessibleControls();

    // The control answers clients with its own object from now on, by this
    // name; clients already reading it are told that its name changed.
    void Serve(HWND control, std::u16string_view name);
    // The control's description, or none when empty; clients of a served
    // control are told when it changes, and one not yet served is given it
    // when it is.
    void Describe(HWND control, std::u16string_view description);
    // The controls answer with the standard objects again; due before they are destroyed.
    void Clear();

    [[nodiscard]] std::size_t Count() const;

private:
    struct Served {
        HWND control;
        bool subclassed; // false while only its description is known
        std::wstring name;
        std::wstring description;
        BoxObject* object; // made when a client first asks
    };
    using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);

    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self);
    LRESULT Answer(Served& served, WPARAM wParam, LPARAM lParam);
    bool Start();
    Served* Find(HWND control);
    Served& FindOrAdd(HWND control);

    HMODULE ole32_ = nullptr;
    CreateStdAccessibleObjectFunction createStandard_ = nullptr;
    LresultFromObjectFunction lresultFromObject_ = nullptr;
    SysAllocStringFunction allocateString_ = nullptr;
    bool comStarted_ = false;
    bool failed_ = false;
    std::vector<std::unique_ptr<Served>> served_;
};

} // namespace mirelta::win32
