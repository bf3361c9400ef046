/*
 * Attaches names and descriptions to window handles through the IAccPropServices COM object and
 * takes them back later. Name() and Describe() both go through Start(), which loads COM on the
 * first call and remembers the outcome. Handles annotated with success go into two lists, which
 * Clear() walks to remove the properties again.
 */
#include "accessible_names.h"

#include "system_library.h"

#include <initguid.h>
#include <oleacc.h>

#include <string>

namespace mirelta::win32 {
namespace {

using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
using CoUninitializeFunction = void(WINAPI*)();
using CoCreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);

} // namespace

// The order matters: Clear() still needs the service, and the service must be released before COM
// is shut down on this thread.
AccessibleNames::~AccessibleNames()
{
    Clear();
    if (services_)
        services_->Release();
    if (comStarted_)
        if (const auto uninitialize = Function<CoUninitializeFunction>(ole32_, "CoUninitialize"))
            uninitialize();
}

bool AccessibleNames::Start()
{
    // One attempt only: after a failure failed_ stays true, and later calls return false here
    // without trying again.
    if (services_ || failed_)
        return services_ != nullptr;
    failed_ = true; // until it has all worked
    ole32_ = LoadSystemLibrary(L"ole32.dll");
    const auto initialize = Function<CoInitializeExFunction>(ole32_, "CoInitializeEx");
    const auto create = Function<CoCreateInstanceFunction>(ole32_, "CoCreateInstance");
    if (!initialize || !create)
        return false;
    const HRESULT started = initialize(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(started); // S_FALSE too: it must be balanced
    // RPC_E_CHANGED_MODE means the thread already runs COM in another apartment model: creation is
    // still tried, but comStarted_ stays false, so the destructor does not uninitialize it.
    if (FAILED(started) && started != RPC_E_CHANGED_MODE)
        return false;
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void**>(&services_))))
        return false;
    failed_ = false;
    return true;
}

bool AccessibleNames::Name(HWND control, std::u16string_view name)
{
    if (!Start())
        return false;
    // Copied unit by unit, as both types hold UTF-16 on Windows; the copy also adds the
    // terminating null that a view need not have.
    const std::wstring text(name.begin(), name.end());
    if (FAILED(services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                         text.c_str())))
        return false;
    named_.push_back(control);
    return true;
}

bool AccessibleNames::Describe(HWND control, std::u16string_view description)
{
    if (!Start())
        return false;
    MSAAPROPID property = PROPID_ACC_DESCRIPTION;
    if (description.empty())
        return SUCCEEDED(
            services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1));
    const std::wstring text(description.begin(), description.end());
    if (FAILED(
            services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, text.c_str())))
        return false;
    described_.push_back(control);
    return true;
}

// Emptying the lists leaves a second call, such as the destructor's after WM_DESTROY, nothing to
// take back.
void AccessibleNames::Clear()
{
    if (!services_)
        return;
    MSAAPROPID name = PROPID_ACC_NAME;
    for (HWND control : named_)
        services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
    named_.clear();
    MSAAPROPID description = PROPID_ACC_DESCRIPTION;
    for (HWND control : described_)
        services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &description, 1);
    described_.clear();
}

} // namespace mirelta::win32
