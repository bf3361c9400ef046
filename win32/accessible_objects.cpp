/*
 * Answers screen readers' WM_GETOBJECT requests for chosen controls with an object that carries a
 * name and description of the program's own. Serve subclasses a control and stores its name, while
 * Describe stores a description and may come before or after it. The first request for a control's
 * client object reaches ControlProc, which has Start load the libraries and COM, and Answer then
 * wraps the standard object in a BoxObject and keeps it for later requests. Texts live both in the
 * Served entry and in that object, so each change is written to both. Clear undoes the subclassing
 * and lets the objects go.
 */
#include "accessible_objects.h"

#include "system_library.h"

#include <commctrl.h>
#include <oleacc.h>

#include <utility>

namespace mirelta::win32 {
namespace {

using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
using CoUninitializeFunction = void(WINAPI*)();

// Windows knows a subclass by its procedure and this id together, so setting and removing must use
// the same pair.
constexpr UINT_PTR kSubclassId = 1;
// Interfaces are named by __uuidof, not IID_IAccessible and its kin: MinGW-w64's
// liboleacc.a (Debian 12 and 13) links that name to an import thunk whose bytes
// are no GUID, and libuuid.a's would add a library to the program.

bool IsSelf(const VARIANT& child)
{
    // The type is tested first because lVal has meaning only under VT_I4. CHILDID_SELF is 0, so a
    // VT_I4 of 1, the first child element, is not the box itself.
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

} // namespace

// The standard object of a box, answering with the box's own name and
// description; everything else is the standard object's answer.
class BoxObject final : public IAccessible {
public:
    using AllocateString = BSTR(WINAPI*)(const OLECHAR*);

    // Takes over the caller's reference to the standard object without an AddRef; the destructor
    // gives it back. The pointer must not be null, since the forwarding methods call through it
    // untested.
    BoxObject(IAccessible* standard, AllocateString allocateString)
        : standard_(standard)
        , allocateString_(allocateString)
    {
    }
    BoxObject(const BoxObject&) = delete;
    BoxObject& operator=(const BoxObject&) = delete;

    void SetName(std::wstring name) { name_ = std::move(name); }
    void SetDescription(std::wstring description) { description_ = std::move(description); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three. Were IAccessible left to the standard object, a client asking for it would get
        // past the box's name and description.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // The caller receives a reference of its own and must release it.
            AddRef();
            return S_OK;
        }
        // What else the standard object offers (the window it belongs to, its
        // children), as it offers it.
        return standard_->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is taken from the decrement's result and not read again from the member, which
        // another thread may have changed or which is gone after the delete.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* wrong) override
    {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, wrong);
    }

    // IAccessible: the name and the description are the box's own.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // With no name set, the standard object's name stands, so an empty name never hides what
        // the control would have said.
        if (!IsSelf(child) || name_.empty())
            return standard_->get_accName(child, name);
        return Give(name_, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (!IsSelf(child))
            return standard_->get_accDescription(child, description);
        if (!description)
            return E_POINTER;
        // Unlike an empty name, an empty description does not fall back to the standard object:
        // the client is told that there is none.
        if (description_.empty()) {
            *description = nullptr;
            return S_FALSE; // none
        }
        return Give(description_, description);
    }

    // The calls from here to put_accValue go to the standard object unchanged, child ids and
    // results included.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override { return standard_->accSelect(how, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override
    {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard_->accDoDefaultAction(child);
    }
    // Leaves name_ as it is; the box's own name changes through SetName only.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that the object can live only on the heap and end only through Release.
    ~BoxObject() { standard_->Release(); }

    // Hands out a fresh BSTR that the caller must free. The text is copied up to its first null
    // character, and a failed allocation is reported as E_OUTOFMEMORY.
    HRESULT Give(const std::wstring& text, BSTR* out) const
    {
        if (!out)
            return E_POINTER;
        *out = allocateString_(text.c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* standard_;
    AllocateString allocateString_;
    std::wstring name_;
    std::wstring description_;
    // Starts at 1 for the creator: the Served entry holds this reference until Clear releases it.
    LONG references_ = 1;
};

AccessibleControls::~AccessibleControls()
{
    // Comes before CoUninitialize, so that the entries' objects are released while COM is still
    // running.
    Clear();
    if (comStarted_)
        if (const auto uninitialize = Function<CoUninitializeFunction>(ole32_, "CoUninitialize"))
            uninitialize();
}

// Runs its work once. A set lresultFromObject_ marks success and failed_ marks failure, so later
// calls return the first outcome and a failure is not tried again.
bool AccessibleControls::Start()
{
    if (lresultFromObject_ || failed_)
        return !failed_;
    failed_ = true; // until it has all worked
    ole32_ = LoadSystemLibrary(L"ole32.dll");
    const HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    const HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    const auto initialize = Function<CoInitializeExFunction>(ole32_, "CoInitializeEx");
    const auto allocateString = Function<SysAllocStringFunction>(oleaut32, "SysAllocString");
    const auto createStandard = Function<CreateStdAccessibleObjectFunction>(oleacc, "CreateStdAccessibleObject");
    const auto lresultFromObject = Function<LresultFromObjectFunction>(oleacc, "LresultFromObject");
    // Checked before COM is started, so a missing function leaves nothing to balance.
    if (!initialize || !allocateString || !createStandard || !lresultFromObject)
        return false;
    const HRESULT started = initialize(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(started); // S_FALSE too: it must be balanced
    // RPC_E_CHANGED_MODE means that COM already runs on this thread under another threading model.
    // It can be used, but this call added no reference, so comStarted_ stays false and the
    // destructor does not uninitialize.
    if (FAILED(started) && started != RPC_E_CHANGED_MODE)
        return false;
    // The pointers are stored only now, so a set lresultFromObject_ implies that the other two are
    // set as well.
    allocateString_ = allocateString;
    createStandard_ = createStandard;
    lresultFromObject_ = lresultFromObject;
    failed_ = false;
    return true;
}

// Returns null for a control that was neither served nor described.
AccessibleControls::Served* AccessibleControls::Find(HWND control)
{
    for (const std::unique_ptr<Served>& served : served_)
        if (served->control == control)
            return served.get();
    return nullptr;
}

AccessibleControls::Served& AccessibleControls::FindOrAdd(HWND control)
{
    if (Served* served = Find(control))
        return *served;
    // A new entry is not yet subclassed and has no object. It sits on the heap by itself, so a
    // reference to it stays good when the vector grows.
    served_.push_back(std::make_unique<Served>(Served{control, false, {}, {}, nullptr}));
    return *served_.back();
}

// Counts the subclassed controls, not the entries: after Describe on one control and Serve on
// another there are two entries, but the count is 1.
std::size_t AccessibleControls::Count() const
{
    std::size_t count = 0;
    for (const std::unique_ptr<Served>& served : served_)
        count += served->subclassed ? 1 : 0;
    return count;
}

void AccessibleControls::Serve(HWND control, std::u16string_view name)
{
    Served& served = FindOrAdd(control);
    if (!served.subclassed) {
        // The subclass keeps a bare pointer to this object, which must therefore stay in place
        // until Clear has removed the subclass. If subclassing fails, the name is not stored, and
        // a later call tries again.
        if (!SetWindowSubclass(control, ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
            return;
        served.subclassed = true;
    }
    // Copied unit by unit, which keeps the text intact because wchar_t is 16 bits wide on Windows,
    // like char16_t.
    served.name.assign(name.begin(), name.end());
    if (served.object)
        served.object->SetName(served.name);
    // Sent after the entry and the object hold the new name, so a client that asks at once reads
    // the new one.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    // A description given before the control was subclassed was stored without an event, so it is
    // announced here.
    if (!served.description.empty())
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void AccessibleControls::Describe(HWND control, std::u16string_view description)
{
    Served& served = FindOrAdd(control);
    const std::wstring text(description.begin(), description.end());
    // Unchanged text raises no event. An empty description for a new control also ends here,
    // though its entry has been added.
    if (text == served.description)
        return;
    served.description = text;
    // A client may still hold the object from an earlier request, so the new text must reach it
    // there too.
    if (served.object)
        served.object->SetDescription(text);
    if (served.subclassed)
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void AccessibleControls::Clear()
{
    for (const std::unique_ptr<Served>& served : served_) {
        // The subclass goes first, so that no request can reach ControlProc for an entry that is
        // being taken apart. Entries that were only described have none to remove.
        if (served->subclassed)
            RemoveWindowSubclass(served->control, ControlProc, kSubclassId);
        if (served->object)
            served->object->Release(); // clients that still hold it keep it
    }
    served_.clear();
}

LRESULT AccessibleControls::Answer(Served& served, WPARAM wParam, LPARAM lParam)
{
    // The object is made at the first request and reused. If the standard object cannot be made,
    // nothing is kept: the control answers this request itself, and the next one tries again.
    if (!served.object) {
        IAccessible* standard = nullptr;
        if (FAILED(createStandard_(served.control, OBJID_CLIENT, __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&standard)))
            || !standard)
            return DefSubclassProc(served.control, WM_GETOBJECT, wParam, lParam);
        served.object = new BoxObject(standard, allocateString_);
        served.object->SetName(served.name);
        served.object->SetDescription(served.description);
    }
    // The result carries a reference of its own for the client, so the entry's reference stays
    // with the entry.
    return lresultFromObject_(__uuidof(IAccessible), wParam, served.object);
}

// The object id is cut to 32 bits before the comparison because lParam may arrive with or without
// sign extension: 0xFFFFFFFC and 0xFFFFFFFFFFFFFFFC both become -4, which is OBJID_CLIENT.
LRESULT CALLBACK AccessibleControls::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR self)
{
    // Only the control's client object is the box's own; its frame, caret and
    // scroll bars stay the standard ones.
    if (message == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
        auto* controls = reinterpret_cast<AccessibleControls*>(self);
        // Start stands last, so the libraries are loaded only when a client asks about a served
        // control. If it fails, the message goes on and the control gives its usual answer.
        if (Served* served = controls->Find(control); served && served->subclassed && controls->Start())
            return controls->Answer(*served, wParam, lParam);
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace mirelta::win32
