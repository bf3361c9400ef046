// What screen readers read of the boxes: each box answers WM_GETOBJECT with an
// accessible object of its own, which is Windows' standard object for the
// control (role, value, state, place) with the name and the description the
// form gives. Every MSAA client, and UI Automation through its MSAA bridge,
// reads such objects, on Windows and under Wine alike. oleacc and COM are
// loaded only when a client first asks, so that they cost the start-up nothing.
#pragma once

#include <windows.h>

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
    // The control's description, or none when empty; clients are told when it changes.
    void Describe(HWND control, std::u16string_view description);
    // The controls answer with the standard objects again; due before they are destroyed.
    void Clear();

    [[nodiscard]] std::size_t Count() const { return served_.size(); }

private:
    struct Served {
        HWND control;
        std::wstring name;
        std::wstring description;
        BoxObject* object; // made when a client first asks
    };

    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self);
    LRESULT Answer(Served& served, WPARAM wParam, LPARAM lParam);
    bool Start();
    Served* Find(HWND control);

    HMODULE oleacc_ = nullptr;
    HMODULE ole32_ = nullptr;
    bool comStarted_ = false;
    bool failed_ = false;
    std::vector<std::unique_ptr<Served>> served_;
};

} // namespace mirelta::win32
