// Names and descriptions for screen readers, given to the standard controls through Active
// Accessibility's dynamic annotation. COM and oleacc are loaded only when the
// first name is given, after the window is on screen, so that they cost the
// start-up nothing.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

struct IAccPropServices;

namespace mirelta::win32 {

class AccessibleNames {
public:
    AccessibleNames() = default;
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;
    ~AccessibleNames();

    // Gives the control its name; false where the service is unavailable.
    bool Name(HWND control, std::u16string_view name);
    // Gives the control its description, or takes it back when empty; false
    // where the service is unavailable.
    bool Describe(HWND control, std::u16string_view description);
    // Takes every name and description back; due before the controls are destroyed.
    void Clear();

    [[nodiscard]] std::size_t Count() const { return named_.size(); }

private:
    bool Start();

    HMODULE ole32_ = nullptr;
    bool comStarted_ = false;
    bool failed_ = false;
    IAccPropServices* services_ = nullptr;
    std::vector<HWND> named_;
    std::vector<HWND> described_;
};

} // namespace mirelta::win32
