// The real page in headless Chromium, with trusted clicks and keys:
//   page_test scenarios URL                   the shared scenarios, each on a freshly loaded page
//   page_test layout URL WIDTH HEIGHT RATIO   every control where the tests' table puts it, scaled
//                                             uniformly and whole inside the viewport; every letter
//                                             from the embedded face; the accessible names
//   page_test tab URL                         Tab and Shift+Tab round the cycle, past a hidden "OK"
//   page_test fonts URL                       only the face check
// Runs under node; page_browser.js drives the browser, and this program
// awaits it (Asyncify), so that the scenario runner stays the one all
// toolkits share.
#include "expected_layout.h"
#include "window_scenarios.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// clang-format off
EM_ASYNC_JS(void, js_launch, (const char* url, int width, int height, int ratio), {
    await require('page_browser').launch({url: UTF8ToString(url), width: width, height: height,
                                          deviceScaleFactor: ratio});
});
EM_ASYNC_JS(void, js_reload, (), { await require('page_browser').currentPage().reload(); });
EM_ASYNC_JS(void, js_close, (), { await require('page_browser').close(); });
// A control's text (0), its accessible name (1), or the page's title (2), as
// a NUL-terminated UTF-16 copy that the caller frees.
EM_ASYNC_JS(char16_t*, js_string, (int what, int index), {
    const browser = require('page_browser');
    const value = what === 0 ? await browser.text(index)
        : what === 1 ? await browser.accessibleName(index) : await browser.currentPage().title();
    const buffer = _malloc(2 * value.length + 2);
    for (let i = 0; i < value.length; ++i)
        HEAPU16[(buffer >> 1) + i] = value.charCodeAt(i);
    HEAPU16[(buffer >> 1) + value.length] = 0;
    return buffer;
});
EM_ASYNC_JS(void, js_type, (int index, const char16_t* text, int length, int replace), {
    const value = String.fromCharCode.apply(null, HEAPU16.subarray(text >> 1, (text >> 1) + length));
    await require('page_browser').typeInto(index, value, replace !== 0);
});
EM_ASYNC_JS(void, js_click, (int index), { await require('page_browser').clickAt(index); });
EM_ASYNC_JS(void, js_press, (int index, const char* key), {
    await require('page_browser').pressOn(index, UTF8ToString(key));
});
EM_ASYNC_JS(int, js_is_visible, (int index), { return (await require('page_browser').isVisible(index)) ? 1 : 0; });
EM_ASYNC_JS(int, js_focused, (), { return await require('page_browser').focused(); });
EM_ASYNC_JS(void, js_key, (const char* key), {
    await require('page_browser').currentPage().keyboard.press(UTF8ToString(key));
});
// left, top, width, height of a control (or of the form itself, -1) in CSS pixels of the viewport
EM_ASYNC_JS(void, js_rect, (int index, double* out), {
    const browser = require('page_browser');
    const r = index < 0 ? await browser.currentPage().evaluate(() => {
        const b = document.getElementById('form').getBoundingClientRect();
        return {left: b.left, top: b.top, width: b.width, height: b.height};
    }) : await browser.rect(index);
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
// Faces other than the page's own that drew the control's text, as one line; empty when none.
EM_ASYNC_JS(char*, js_foreign_faces, (int index), {
    const fonts = await require('page_browser').fontsOf(index);
    const foreign = fonts.filter((f) => !f.isCustomFont).map((f) => f.familyName + ' (' + f.glyphCount + ' glyphs)');
    const line = fonts.length === 0 ? 'no face at all' : foreign.join(', ');
    const size = lengthBytesUTF8(line) + 1;
    const buffer = _malloc(size);
    stringToUTF8(line, buffer, size);
    return buffer;
});
EM_ASYNC_JS(int, js_page_scrolls, (), {
    return await require('page_browser').currentPage().evaluate(() => {
        const page = document.scrollingElement;
        return page.scrollWidth > window.innerWidth || page.scrollHeight > window.innerHeight ? 1 : 0;
    });
});
// clang-format on

namespace {

using mirelta::form::ControlId;

int failures = 0;

void Fail(const std::string& what)
{
    ++failures;
    std::printf("FAIL: %s\n", what.c_str());
}

int Index(ControlId id)
{
    return static_cast<int>(mirelta::form::IndexOf(id));
}

int IndexOfName(const char* name)
{
    for (const auto& entry : mirelta::form::kControls)
        if (entry.name == name)
            return Index(entry.id);
    return -1;
}

enum class Asked { Text, AccessibleName, Title };

std::u16string Ask(Asked what, int index = 0)
{
    char16_t* buffer = js_string(static_cast<int>(what), index);
    std::u16string text(buffer);
    std::free(buffer);
    return text;
}

class PageDriver final : public scenarios::WindowDriver {
public:
    std::u16string Text(ControlId box) override { return Ask(Asked::Text, Index(box)); }

    void Type(ControlId box, std::u16string_view text, bool replace) override
    {
        js_type(Index(box), text.data(), static_cast<int>(text.size()), replace);
    }

    void Click(ControlId control) override { js_click(Index(control)); }

    void Press(ControlId control, scenarios::Key key) override
    {
        switch (key) {
        case scenarios::Key::Return:
            js_press(Index(control), "Enter");
            break;
        case scenarios::Key::Enter: // the keypad's
            js_press(Index(control), "NumpadEnter");
            break;
        case scenarios::Key::Escape:
            js_press(Index(control), "Escape");
            break;
        case scenarios::Key::Space:
            js_press(Index(control), "Space");
            break;
        }
    }

    bool IsVisible(ControlId control) override { return js_is_visible(Index(control)) != 0; }

    std::optional<ControlId> Focused() override
    {
        const int index = js_focused();
        if (index < 0 || index >= static_cast<int>(mirelta::form::kControlCount))
            return std::nullopt;
        return mirelta::form::kControls[static_cast<std::size_t>(index)].id;
    }
};

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
};

Rect RectOf(int index)
{
    double r[4] = {};
    js_rect(index, r);
    return {r[0], r[1], r[2], r[3]};
}

void RunScenarios()
{
    PageDriver driver;
    for (const scenarios::Scenario& scenario : scenarios::All()) {
        js_reload();
        const std::vector<std::string> found = scenarios::Run(driver, scenario);
        for (const std::string& failure : found)
            Fail(std::string(scenario.name) + ": " + failure);
        std::printf("%s %.*s\n", found.empty() ? "ok  " : "FAIL", static_cast<int>(scenario.name.size()),
                    scenario.name.data());
    }
}

void CheckTabCycle()
{
    PageDriver driver;
    for (const bool okShown : {true, false}) {
        if (!okShown)
            driver.Click(ControlId::Button1);
        std::vector<std::string> forwards;
        for (const char* name : expected::TabChainFromEdit1())
            if (okShown || std::string(name) != "Button1")
                forwards.emplace_back(name);
        std::vector<std::string> backwards(forwards.rbegin() + 1, forwards.rend());
        backwards.push_back(forwards.back());

        for (const bool back : {false, true}) {
            driver.Click(ControlId::Edit1);
            std::string visited, wanted;
            for (const std::string& name : back ? backwards : forwards) {
                js_key(back ? "Shift+Tab" : "Tab");
                const auto focus = driver.Focused();
                visited += std::string(focus ? mirelta::form::LayoutOf(*focus).name : "(none)") + " ";
                wanted += name + " ";
            }
            if (visited != wanted)
                Fail(std::string(back ? "Shift+Tab" : "Tab") + (okShown ? "" : " with OK hidden") + " visits " + visited
                     + "instead of " + wanted);
        }
    }
}

bool Near(double value, double wanted, double tolerance = 0.5)
{
    return std::fabs(value - wanted) <= tolerance;
}

std::string Describe(const char* name, const Rect& r)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s at %.2f,%.2f size %.2fx%.2f", name, r.left, r.top, r.width, r.height);
    return line;
}

void CheckLayout(int width, int height)
{
    const double scale
        = std::fmin(1.0, std::fmin(width / double(expected::kClientWidth), height / double(expected::kClientHeight)));
    const Rect form = RectOf(-1);
    // Centred, whole, and at the uniform scale.
    if (!Near(form.width, expected::kClientWidth * scale) || !Near(form.height, expected::kClientHeight * scale))
        Fail(Describe("the form", form) + ": not at scale " + std::to_string(scale));
    if (form.left < -0.5 || form.top < -0.5 || form.left + form.width > width + 0.5
        || form.top + form.height > height + 0.5)
        Fail(Describe("the form", form) + ": not whole inside the viewport");
    if (!Near(form.left + form.width / 2, width / 2.0) || !Near(form.top + form.height / 2, height / 2.0))
        Fail(Describe("the form", form) + ": not centred");
    if (js_page_scrolls())
        Fail("the page scrolls");

    for (const expected::Control& control : expected::Controls()) {
        const Rect r = RectOf(IndexOfName(control.name));
        const double left = form.left + control.left * scale, top = form.top + control.top * scale;
        bool placed = Near(r.top, top);
        if (control.kind != expected::Kind::Label)
            placed = placed && Near(r.left, left) && Near(r.width, control.width * scale)
                && Near(r.height, control.height * scale);
        else if (control.anchor == expected::Anchor::Centre)
            placed = placed && Near(r.left + r.width / 2, left + control.width * scale / 2);
        else
            placed = placed && Near(r.left, left);
        if (!placed)
            Fail(Describe(control.name, r) + ": the table puts it at " + std::to_string(left) + ","
                 + std::to_string(top));
    }
}

void CheckFaces()
{
    for (const expected::Control& control : expected::Controls()) {
        if (control.text.empty())
            continue;
        char* foreign = js_foreign_faces(IndexOfName(control.name));
        if (*foreign)
            Fail(std::string(control.name) + " is drawn partly in other faces: " + foreign);
        std::free(foreign);
    }
}

void CheckNames()
{
    if (Ask(Asked::Title) != expected::kCaption)
        Fail("the page's title is not the caption");
    for (const expected::AccessibleName& box : expected::BoxNames())
        if (Ask(Asked::AccessibleName, IndexOfName(box.control)) != box.name)
            Fail(std::string(box.control) + " has not its accessible name");
    for (const expected::Control& control : expected::Controls())
        if (control.kind == expected::Kind::Button
            && Ask(Asked::AccessibleName, IndexOfName(control.name)) != control.text)
            Fail(std::string(control.name) + " is not named by its caption");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 2 ? argv[1] : "";
    if (command == "scenarios") {
        js_launch(argv[2], 1280, 800, 1);
        RunScenarios();
    } else if (command == "layout" && argc == 6) {
        const int width = std::atoi(argv[3]), height = std::atoi(argv[4]), ratio = std::atoi(argv[5]);
        js_launch(argv[2], width, height, ratio);
        CheckLayout(width, height);
        CheckFaces();
        CheckNames();
    } else if (command == "tab") {
        js_launch(argv[2], 1280, 800, 1);
        CheckTabCycle();
    } else if (command == "fonts") {
        js_launch(argv[2], 1280, 800, 1);
        CheckFaces();
    } else {
        std::fprintf(stderr, "usage: page_test scenarios|layout|tab|fonts URL [WIDTH HEIGHT RATIO]\n");
        return 2;
    }
    js_close();
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
