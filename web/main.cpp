// The web page's entry points: the start fills the page's form with the first
// exercise while the page is still being read, so that its first paint shows
// it. The page then lives on its events.
#include "page_form.h"

#include <emscripten/emscripten.h>

namespace {

mirelta::web::PageForm* thePage = nullptr;

bool IsControl(int index)
{
    return index >= 0 && index < static_cast<int>(mirelta::form::kControlCount);
}

} // namespace

extern "C" {

// The area the form may fill has a new size, in CSS pixels; it may scroll
// down, its scroll bar leaving clearWidth. Returns 1 when the form is taller
// than the area.
EMSCRIPTEN_KEEPALIVE int mirelta_fit(double width, double height, int scrolls, double clearWidth)
{
    if (thePage && width > 0 && height > 0)
        return thePage->Fit(width, height, scrolls != 0, clearWidth) ? 1 : 0;
    return 0;
}

// A button was pressed.
EMSCRIPTEN_KEEPALIVE void mirelta_clicked(int index)
{
    if (thePage && IsControl(index))
        thePage->Clicked(mirelta::form::kControls[static_cast<std::size_t>(index)].id);
}

// Tab (backwards: Shift+Tab) on a control: the index of the control that
// takes the focus, or -1.
EMSCRIPTEN_KEEPALIVE int mirelta_next_tab_stop(int index, int backwards)
{
    if (!thePage || !IsControl(index))
        return -1;
    const auto next = thePage->NextTabStop(mirelta::form::kControls[static_cast<std::size_t>(index)].id, backwards);
    return next ? static_cast<int>(mirelta::form::IndexOf(*next)) : -1;
}

// The page's start (page_module.js calls it once, after the constructors).
EMSCRIPTEN_KEEPALIVE void mirelta_start()
{
    // The page's one form, alive as long as the page.
    static mirelta::web::PageForm page;
    thePage = &page;
    Form1 = &page.Form();
}
}
