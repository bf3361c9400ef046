#include "page_form.h"

#include <cmath>
#include <cstddef>

// The page's elements, in page.js: the module's imports.
extern "C" {
void mirelta_page_start(int signBox);
void mirelta_page_arrange(int upright);
void mirelta_page_show();
void mirelta_page_transform(double left, double top, double scale);
void mirelta_page_set_text(int index, const char16_t* text, int length);
void mirelta_page_announce(const char16_t* text, int length);
void mirelta_page_describe(int index, const char16_t* text, int length);
int mirelta_page_text_length(int index);
void mirelta_page_copy_text(int index, char16_t* buffer, int length);
void mirelta_page_set_visible(int index, int visible);
int mirelta_page_focused();
void mirelta_page_focus(int index);
void mirelta_page_close();
}

namespace mirelta::web {
namespace {

using form::ControlId;

int Index(ControlId id)
{
    return static_cast<int>(form::IndexOf(id));
}

// Counts UTF-16 units, as JavaScript strings do: a character outside the basic plane counts as
// two.
int Length(std::u16string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

PageForm::PageForm()
    : arrangement_(&form::TableArrangement()) // the arrangement the page's markup starts in
    , form_(*this)
{
    visible_.fill(true);
    mirelta_page_start(Index(form::kKeypadBox));
    // Shown before the creation event, so that the sign box can take the
    // focus, and filled in the same task: no frame comes between.
    mirelta_page_show();
    form_.FormCreate();
}

// Half a pixel of excess is tolerated: a form 500 high at scale 1.2 takes 600, which fits an area
// of 599.6 but not one of 599.
bool PageForm::Fit(double width, double height, bool scrolls, double clearWidth)
{
    const form::Placement placement
        = scrolls ? form::PlaceToWidth(width, height, clearWidth) : form::PlaceIn(width, height);
    // Elements are placed again only when the arrangement changes; a mere change of size needs
    // just the new transform.
    if (placement.arrangement != arrangement_)
        Arrange(*placement.arrangement);
    // Whole pixels at full size, so that the text stays sharp.
    const bool whole = placement.scale >= 1;
    mirelta_page_transform(whole ? std::round(placement.left) : placement.left,
                           whole ? std::round(placement.top) : placement.top, placement.scale);
    return placement.arrangement->height * placement.scale > height + 0.5;
}

void PageForm::Arrange(const form::Arrangement& arrangement)
{
    arrangement_ = &arrangement;
    mirelta_page_arrange(&arrangement == &form::UprightArrangement() ? 1 : 0);
}

void PageForm::Clicked(ControlId control)
{
    if (!visible_[form::IndexOf(control)])
        return; // a hidden button cannot be pressed
    // A control without a click handler is ignored.
    if (const ClickHandler handler = ClickHandlerOf(control))
        (form_.*handler)();
}

std::optional<ControlId> PageForm::NextTabStop(ControlId from, bool backwards) const
{
    return form::NextTabStop(from, backwards, [this](ControlId id) { return visible_[form::IndexOf(id)]; });
}

void PageForm::SetText(ControlId box, std::u16string_view text)
{
    mirelta_page_set_text(Index(box), text.data(), Length(text));
}

std::u16string PageForm::Text(ControlId box) const
{
    // The buffer is sized from the first call and filled by the second, so the text must not
    // change between them.
    std::u16string text(static_cast<std::size_t>(mirelta_page_text_length(Index(box))), u'\0');
    mirelta_page_copy_text(Index(box), text.data(), Length(text));
    return text;
}

void PageForm::SetDescription(ControlId control, std::u16string_view description)
{
    mirelta_page_describe(Index(control), description.data(), Length(description));
}

void PageForm::Announce(std::u16string_view text)
{
    mirelta_page_announce(text.data(), Length(text));
}

// The flag is cleared first, so NextTabStop cannot offer the control being hidden. The focus moves
// before the element disappears, while the page can still tell that the control holds it.
void PageForm::SetVisible(ControlId control, bool visible)
{
    visible_[form::IndexOf(control)] = visible;
    // A control hidden while it has the focus hands it on, so that the keyboard still works.
    if (!visible && mirelta_page_focused() == Index(control))
        if (const auto next = NextTabStop(control, false))
            mirelta_page_focus(Index(*next));
    mirelta_page_set_visible(Index(control), visible);
}

void PageForm::MakeActiveControl(ControlId control)
{
    mirelta_page_focus(Index(control));
}

void PageForm::CloseWindow()
{
    mirelta_page_close();
}

} // namespace mirelta::web
