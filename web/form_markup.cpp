// Writes the page's form from the layout table, at build time, so that the
// page's first frame needs no control made, named or placed by its script:
//   form_markup MARKUP STYLE
// MARKUP gets the form element with its 30 controls in creation order (their
// ids, texts, accessible names, tab order and reading order) and an empty
// description element for each control in the tab cycle, the sign box
// focused from the start; STYLE the rules
// that place them, in the table's arrangement and, under the form's class
// "upright", in the upright one. build_site.py puts both into the page.
#include "form_arrangement.h"
#include "form_layout.h"
#include "utf8_text.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using mirelta::form::Arrangement;
using mirelta::form::ControlKind;
using mirelta::form::ControlLayout;
using mirelta::form::kControls;
using mirelta::form::kNoTabStop;
using mirelta::form::kWindow;

// A text of the table as HTML text or attribute value, in UTF-8.
std::string Escaped(std::u16string_view text)
{
    std::u16string escaped;
    for (const char16_t c : text) {
        const std::u16string_view entity = c == u'&' ? u"&amp;"
            : c == u'<'                              ? u"&lt;"
            : c == u'>'                              ? u"&gt;"
            : c == u'"'                              ? u"&quot;"
                                                     : u"";
        if (entity.empty())
            escaped += c;
        else
            escaped += entity;
    }
    return mirelta::form::Utf8(escaped);
}

std::string Escaped(std::string_view ascii)
{
    return Escaped(std::u16string(ascii.begin(), ascii.end()));
}

std::string Attribute(std::string_view name, const std::string& value)
{
    return " " + std::string(name) + "=\"" + value + "\"";
}

std::string DescriptionId(const ControlLayout& control)
{
    return "description-" + std::string(control.name);
}

std::string Markup()
{
    std::string readingOrder;
    for (const mirelta::form::ControlId id : mirelta::form::kReadingOrder)
        readingOrder += (readingOrder.empty() ? "" : " ") + std::string(mirelta::form::LayoutOf(id).name);
    // Hidden until the script has filled it: no frame shows a form without
    // its exercise, nor a form no script will ever run.
    std::string out = "<div id=\"form\" role=\"form\"" + Attribute("aria-label", Escaped(kWindow.caption))
        + Attribute("aria-owns", readingOrder) + " hidden>\n";
    for (const ControlLayout& control : kControls) {
        const std::string id = Attribute("id", Escaped(control.name));
        const std::string tabIndex = Attribute("tabindex", std::to_string(control.tabOrder + 1));
        switch (control.kind) {
        case ControlKind::Label:
            // A label sizes to its text, keeping its left edge or its centre; a bar is drawn, not read.
            out += "<span" + id;
            if (control.align == mirelta::form::TextAlign::Centre)
                out += " class=\"centred\"";
            if (mirelta::form::IsBar(control))
                out += " aria-hidden=\"true\"";
            out += ">" + Escaped(control.text) + "</span>\n";
            break;
        case ControlKind::Edit:
            // The sign box has the focus from the start: the browser gives it
            // in its first frame's own steps, cheaper than a script's focus().
            out += "<input" + id + (control.id == mirelta::form::kSignBox ? " autofocus" : "") + " type=\"text\""
                + Attribute("maxlength", std::to_string(kWindow.boxMaxLength))
                + " autocomplete=\"off\" spellcheck=\"false\" autocapitalize=\"off\" autocorrect=\"off\""
                + Attribute("aria-label", Escaped(control.accessibleName)) + tabIndex + ">\n";
            break;
        case ControlKind::Button:
            out += "<button" + id + " type=\"button\"" + tabIndex + ">" + Escaped(control.text) + "</button>\n";
            break;
        }
    }
    out += "</div>\n<div id=\"descriptions\" hidden>";
    for (const ControlLayout& control : kControls)
        if (control.tabOrder != kNoTabStop)
            out += "<span" + Attribute("id", Escaped(DescriptionId(control))) + "></span>";
    return out + "</div>\n";
}

std::string Px(int value)
{
    return std::to_string(value) + "px";
}

// One arrangement's rules, each under the selector's prefix.
std::string Rules(const Arrangement& arrangement, std::string_view formSelector, std::string_view controlPrefix)
{
    std::string out = std::string(formSelector) + " { width: " + Px(arrangement.width)
        + "; height: " + Px(arrangement.height) + "; }\n";
    for (const ControlLayout& control : kControls) {
        const mirelta::form::Bounds& b = arrangement.Of(control.id);
        out += std::string(controlPrefix) + "#" + std::string(control.name) + " { ";
        if (control.kind == ControlKind::Label) {
            const bool centred = control.align == mirelta::form::TextAlign::Centre;
            // A centred label stands on its centre, half a pixel in where the width is odd.
            const std::string left
                = centred ? std::to_string(b.left + b.width / 2) + (b.width % 2 ? ".5" : "") : std::to_string(b.left);
            out += "left: " + left + "px; top: " + Px(b.top);
        } else {
            out += "left: " + Px(b.left) + "; top: " + Px(b.top) + "; width: " + Px(b.width)
                + "; height: " + Px(b.height);
        }
        out += "; }\n";
    }
    return out;
}

bool Write(const char* path, const std::string& text)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: form_markup MARKUP STYLE\n", stderr);
        return 2;
    }
    const std::string style = Rules(mirelta::form::TableArrangement(), "#form", "")
        + Rules(mirelta::form::UprightArrangement(), "#form.upright", ".upright > ");
    return Write(argv[1], Markup()) && Write(argv[2], style) ? 0 : 1;
}
