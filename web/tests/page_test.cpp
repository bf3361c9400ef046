// The real page in headless Chromium, with trusted clicks and keys:
//   page_test scenarios URL                   the shared scenarios, each on a freshly loaded page
//   page_test layout URL WIDTH HEIGHT RATIO   every control where the tests' table puts it, scaled
//                                             uniformly and whole inside the viewport; every letter
//                                             from the embedded face; the accessible names
//   page_test tab URL                         Tab and Shift+Tab round the cycle, past a hidden "OK"
//   page_test fonts URL                       only the face check
//   page_test markup URL                      the form in the page's own markup, as the browser
//                                             parses it: the table's controls, texts, names,
//                                             tab and reading order; hidden until filled
//   page_test touch-scenarios URL             the shared scenarios on a phone: taps, the page's keypad
//   page_test touch-layout URL W H RATIO T T2 a phone or tablet held upright (W < H), on its side and
//                                             back: whole in view, text of at least T (T2 turned) px,
//                                             the groups as the table has them, the targets, the keypad
// Runs under node; page_browser.js drives the browser, and this program
// awaits it (Asyncify), so that the scenario runner stays the one all
// toolkits share.
#include "expected_layout.h"
#include "window_scenarios.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// clang-format off
EM_ASYNC_JS(void, js_launch, (const char* url, int width, int height, double ratio, int mobile), {
    const browser = require('page_browser');
    await browser.launch({url: UTF8ToString(url), width: width, height: height,
                          deviceScaleFactor: ratio, mobile: mobile !== 0});
    console.log('engine: ' + browser.name() + ', ' + await browser.evaluate(() => navigator.userAgent));
});
// The device turned: a new viewport, and the page's next frames.
EM_ASYNC_JS(void, js_turn, (int width, int height), {
    await require('page_browser').setViewport(width, height);
});
// The form's 30 controls, then the keypad's keys: left, top, width, height,
// shown, hit at the middle; 6 numbers each. Returns how many.
EM_ASYNC_JS(int, js_layout, (double* out, int capacity), {
    const all = await require('page_browser').layout();
    const count = Math.min(all.length, capacity);
    for (let i = 0; i < count; ++i) {
        const r = all[i];
        HEAPF64.set([r.left, r.top, r.width, r.height, r.shown ? 1 : 0, r.hit ? 1 : 0], (out >> 3) + 6 * i);
    }
    return count;
});
// The viewport as the page sees it: innerWidth, innerHeight, the visual
// viewport's width, height and scale, and whether the page scrolls or has moved.
EM_ASYNC_JS(void, js_viewport, (double* out), {
    const v = await require('page_browser').evaluate(() => {
        const page = document.scrollingElement;
        const scrolls = page.scrollWidth > page.clientWidth || page.scrollHeight > page.clientHeight
            || scrollX !== 0 || scrollY !== 0 || visualViewport.offsetLeft !== 0 || visualViewport.offsetTop !== 0;
        return [innerWidth, innerHeight, visualViewport.width, visualViewport.height, visualViewport.scale,
                scrolls ? 1 : 0];
    });
    HEAPF64.set(v, out >> 3);
});
// The keypad's keys: each key's text and accessible name, one line each; and
// which boxes ask for no system keyboard.
EM_ASYNC_JS(char*, js_keys_and_input_modes, (), {
    const line = await require('page_browser').evaluate(() => {
        const keys = Array.from(document.querySelectorAll('#keypad > button'))
            .map((k) => k.textContent + '|' + k.getAttribute('aria-label'));
        const none = Array.from(document.querySelectorAll('#form > input'))
            .filter((box) => box.getAttribute('inputmode') !== null)
            .map((box) => box.getAttribute('inputmode'));
        return keys.join('\n') + '\n#' + none.length + ' ' + (none.every((m) => m === 'none') ? 'none' : 'other');
    });
    const size = lengthBytesUTF8(line) + 1;
    const buffer = _malloc(size);
    stringToUTF8(line, buffer, size);
    return buffer;
});
EM_ASYNC_JS(void, js_reload, (), { await require('page_browser').reload(); });
EM_JS(void, js_set_exit_code, (int status), { process.exitCode = status; });
EM_ASYNC_JS(void, js_close, (), { await require('page_browser').close(); });
// A control's text (0), its accessible name (1), the page's title (2), a
// control's accessible description (3), or what the live region says (4), as
// a NUL-terminated UTF-16 copy that the caller frees.
EM_ASYNC_JS(char16_t*, js_string, (int what, int index), {
    const browser = require('page_browser');
    const value = what === 0 ? await browser.text(index)
        : what === 1 ? String(await browser.accessibleName(index))
        : what === 2 ? await browser.title()
        : what === 3 ? await browser.accessibleDescription(index)
        : await browser.evaluate(() => document.getElementById('spoken').textContent);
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
EM_ASYNC_JS(void, js_tap, (int index), { await require('page_browser').tapAt(index); });
EM_ASYNC_JS(void, js_tap_key, (const char* key), { await require('page_browser').tapKey(UTF8ToString(key)); });
// Text from a physical keyboard, key by key, wherever the focus is.
EM_ASYNC_JS(void, js_keyboard_type, (const char16_t* text, int length), {
    const value = String.fromCharCode.apply(null, HEAPU16.subarray(text >> 1, (text >> 1) + length));
    await require('page_browser').type(value);
});
EM_ASYNC_JS(void, js_press, (int index, const char* key), {
    await require('page_browser').pressOn(index, UTF8ToString(key));
});
EM_ASYNC_JS(int, js_is_visible, (int index), { return (await require('page_browser').isVisible(index)) ? 1 : 0; });
EM_ASYNC_JS(int, js_focused, (), { return await require('page_browser').focused(); });
EM_ASYNC_JS(void, js_key, (const char* key), {
    await require('page_browser').press(UTF8ToString(key));
});
// left, top, width, height of a control (or of the form itself, -1) in CSS pixels of the viewport
EM_ASYNC_JS(void, js_rect, (int index, double* out), {
    const browser = require('page_browser');
    const r = index < 0 ? await browser.evaluate(() => {
        const b = document.getElementById('form').getBoundingClientRect();
        return {left: b.left, top: b.top, width: b.width, height: b.height};
    }) : await browser.rect(index);
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
// Faces other than the page's own that drew the control's text, as one line;
// empty when none. Where the engine cannot say which faces drew it, whether
// the page's face loaded and has every letter of it.
EM_ASYNC_JS(char*, js_foreign_faces, (int index), {
    const browser = require('page_browser');
    const fonts = await browser.foreignFaces(index);
    let line = fonts ? fonts.join(", ") : "";
    if (!fonts) {
        const text = await browser.evaluate((i) => document.getElementById("form").children[i].textContent, index);
        const face = await browser.faceHasEvery(text);
        line = !face.loaded ? "the face of the page did not load" : face.whole ? "" : "a face not the page's own";
    }
    const size = lengthBytesUTF8(line) + 1;
    const buffer = _malloc(size);
    stringToUTF8(line, buffer, size);
    return buffer;
});
// The form's children in the accessibility tree's reading order, as "i,j,...".
EM_ASYNC_JS(char*, js_reading_order, (), {
    const order = (await require('page_browser').readingOrder() || []).join(',');
    const size = lengthBytesUTF8(order) + 1;
    const buffer = _malloc(size);
    stringToUTF8(order, buffer, size);
    return buffer;
});
// The page's form as its markup gives it, the built file parsed by the
// engine (DOMParser, which runs no script): the form, then each control, then
// the description elements, one line each of fields split by "|", as a
// NUL-terminated UTF-16 copy that the caller frees.
EM_ASYNC_JS(char16_t*, js_markup, (const char* url), {
    const browser = require('page_browser');
    const markup = require('fs').readFileSync(require('url').fileURLToPath(UTF8ToString(url)), 'utf8');
    await browser.launch({url: UTF8ToString(url)});
    const value = await browser.evaluate((markup) => {
        const page = new DOMParser().parseFromString(markup, 'text/html');
        const form = page.getElementById('form');
        const fields = (e, names) => names.map((name) => e.getAttribute(name) === null ? '-' : e.getAttribute(name));
        const lines = [['form', form.hidden ? 'hidden' : 'shown'].concat(fields(form, ['role', 'aria-label', 'aria-owns']))];
        for (const e of form.children)
            lines.push([e.tagName.toLowerCase()].concat(fields(e, ['id', 'class', 'aria-hidden', 'type', 'maxlength',
                'aria-label', 'tabindex', 'autofocus']), [e.textContent]));
        const descriptions = page.getElementById('descriptions');
        lines.push(['descriptions', descriptions && descriptions.hidden ? 'hidden' : 'shown'].concat(
            descriptions ? Array.from(descriptions.children).map((e) => e.id + '=' + e.textContent) : []));
        return lines.map((line) => line.join('|')).join('\n');
    }, markup);
    await browser.close();
    const buffer = _malloc(2 * value.length + 2);
    for (let i = 0; i < value.length; ++i)
        HEAPU16[(buffer >> 1) + i] = value.charCodeAt(i);
    HEAPU16[(buffer >> 1) + value.length] = 0;
    return buffer;
});
// Whether the engine can show the accessibility tree.
EM_ASYNC_JS(int, js_knows_accessible_names, (), {
    return require('page_browser').name() === 'chromium' ? 1 : 0;
});
EM_ASYNC_JS(int, js_page_scrolls, (), {
    return await require('page_browser').evaluate(() => {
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

enum class Asked { Text, AccessibleName, Title, Description, Announced };

std::u16string Ask(Asked what, int index = 0)
{
    char16_t* buffer = js_string(static_cast<int>(what), index);
    std::u16string text(buffer);
    std::free(buffer);
    return text;
}

class PageDriver : public scenarios::WindowDriver {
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

    std::optional<std::u16string> Description(ControlId control) override
    {
        return Ask(Asked::Description, Index(control));
    }

    std::optional<std::u16string> Announced() override { return Ask(Asked::Announced); }

    std::optional<ControlId> Focused() override
    {
        const int index = js_focused();
        if (index < 0 || index >= static_cast<int>(mirelta::form::kControlCount))
            return std::nullopt;
        return mirelta::form::kControls[static_cast<std::size_t>(index)].id;
    }
};

// A finger on a phone: taps for clicks, the page's keypad for the signs, and
// a physical keyboard for whatever else a scenario types. No key of the
// keypad may take the focus from the box.
class TouchDriver final : public PageDriver {
public:
    void Click(ControlId control) override { js_tap(Index(control)); }

    void Type(ControlId box, std::u16string_view text, bool replace) override
    {
        js_tap(Index(box));
        js_key(replace ? "Control+A" : "End");
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c == u'<' || c == u'=' || c == u'>') {
                const char key[2] = {static_cast<char>(c), '\0'};
                js_tap_key(key);
                if (Focused() != box)
                    Fail(std::string("the key ") + key + " took the focus from "
                         + mirelta::form::LayoutOf(box).name.data());
            } else {
                const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size();
                js_keyboard_type(text.data() + i, pair ? 2 : 1);
                i += pair ? 1 : 0;
            }
        }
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

void RunScenarios(PageDriver& driver)
{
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

// What a touch screen shows: the page's own keypad, each key its sign.
struct KeypadKey {
    const char* text;
    const char* name;
};
// clang-format off
constexpr KeypadKey kKeypad[] = {{"<", "nh\u1ecf h\u01a1n"}, {"=", "b\u1eb1ng"}, {">", "l\u1edbn h\u01a1n"},
                                 {"Xo\u00e1", "xo\u00e1"}};
// clang-format on
constexpr std::size_t kKeyCount = std::size(kKeypad);
// WCAG 2.2, 2.5.8: the least target, and a thumb's key.
constexpr double kLeastTarget = 24, kThumbKey = 44;

struct Drawn {
    Rect rect;
    bool shown = false, hit = false;
};

std::vector<Drawn> DrawnLayout()
{
    std::vector<double> numbers(6 * (mirelta::form::kControlCount + kKeyCount));
    const int count = js_layout(numbers.data(), static_cast<int>(numbers.size() / 6));
    std::vector<Drawn> drawn;
    for (int i = 0; i < count; ++i) {
        const double* n = &numbers[6 * static_cast<std::size_t>(i)];
        drawn.push_back({{n[0], n[1], n[2], n[3]}, n[4] != 0, n[5] != 0});
    }
    return drawn;
}

bool Overlap(const Rect& a, const Rect& b)
{
    const double slack = 0.01;
    return a.left + slack < b.left + b.width && b.left + slack < a.left + a.width && a.top + slack < b.top + b.height
        && b.top + slack < a.top + a.height;
}

double DistanceToRect(double x, double y, const Rect& r)
{
    const double dx = std::fmax(std::fmax(r.left - x, 0.0), x - (r.left + r.width));
    const double dy = std::fmax(std::fmax(r.top - y, 0.0), y - (r.top + r.height));
    return std::hypot(dx, dy);
}

// Where a control's own point is: a label's left edge or centre (it takes the
// width of its text), a box's or button's left edge.
double AnchorX(const expected::Control& c, const Rect& r)
{
    return c.kind == expected::Kind::Label && c.anchor == expected::Anchor::Centre ? r.left + r.width / 2 : r.left;
}

double AnchorX(const expected::Control& c)
{
    return c.kind == expected::Kind::Label && c.anchor == expected::Anchor::Centre ? c.left + c.width / 2.0 : c.left;
}

// On a phone or tablet: the layout viewport as wide as the screen, the form
// whole, in view and at one scale that keeps its text readable, every group
// of controls as the table draws it, every target large enough, and the
// keypad's keys for a thumb, covering nothing.
void CheckTouchLayout(int width, int height, double leastText)
{
    const std::string where = " at " + std::to_string(width) + "x" + std::to_string(height);
    double viewport[6] = {};
    js_viewport(viewport);
    if (!Near(viewport[0], width) || !Near(viewport[1], height) || !Near(viewport[2], width)
        || !Near(viewport[3], height) || !Near(viewport[4], 1, 0.001))
        Fail("the viewport" + where + " is " + std::to_string(viewport[0]) + "x" + std::to_string(viewport[1])
             + ", what shows of it " + std::to_string(viewport[2]) + "x" + std::to_string(viewport[3]) + " at zoom "
             + std::to_string(viewport[4]));
    if (viewport[5] != 0)
        Fail("the page scrolls" + where);

    const std::vector<Drawn> drawn = DrawnLayout();
    if (drawn.size() != mirelta::form::kControlCount + kKeyCount) {
        Fail("the page has " + std::to_string(drawn.size()) + " controls and keys" + where);
        return;
    }
    auto at = [&](const char* name) -> const Drawn& { return drawn[static_cast<std::size_t>(IndexOfName(name))]; };
    const double scale = at("Edit1").rect.width / expected::ControlNamed("Edit1").width;
    if (expected::kFontPixelHeight * scale < leastText - 0.01)
        Fail("the text" + where + " is " + std::to_string(expected::kFontPixelHeight * scale) + " px, below "
             + std::to_string(leastText));

    for (const expected::Control& c : expected::Controls()) {
        const Drawn& d = at(c.name);
        const Rect& r = d.rect;
        if (r.left < -0.5 || r.top < -0.5 || r.left + r.width > width + 0.5 || r.top + r.height > height + 0.5)
            Fail(Describe(c.name, r) + where + ": not whole in view");
        if (!d.hit)
            Fail(std::string(c.name) + where + ": a tap at its middle lands elsewhere");
        if (c.kind != expected::Kind::Label && (!Near(r.width, c.width * scale) || !Near(r.height, c.height * scale)))
            Fail(Describe(c.name, r) + where + ": not at the form's scale " + std::to_string(scale));
        if (c.kind == expected::Kind::Label)
            continue;
        // Large enough, or far enough from every other target (2.5.8's spacing).
        const double x = r.left + r.width / 2, y = r.top + r.height / 2;
        if (r.width >= kLeastTarget - 0.01 && r.height >= kLeastTarget - 0.01)
            continue;
        for (const expected::Control& other : expected::Controls()) {
            if (other.kind == expected::Kind::Label || &other == &c)
                continue;
            if (DistanceToRect(x, y, at(other.name).rect) < kLeastTarget / 2)
                Fail(Describe(c.name, r) + where + ": smaller than 24 px and within 12 px of " + other.name);
        }
    }

    // Each group keeps the table's geometry, moved as one; the groups stay apart and the rows in order.
    std::vector<Rect> boxes;
    for (const expected::Group& group : expected::Groups()) {
        const expected::Control& first = expected::ControlNamed(group.members.front());
        const Rect& origin = at(first.name).rect;
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const char* name : group.members) {
            const expected::Control& c = expected::ControlNamed(name);
            const Rect& r = at(name).rect;
            if (!Near(AnchorX(c, r) - AnchorX(first, origin), (AnchorX(c) - AnchorX(first)) * scale)
                || !Near(r.top - origin.top, (c.top - first.top) * scale))
                Fail(Describe(name, r) + where + ": not where the " + group.name + " has it");
            left = std::fmin(left, r.left);
            top = std::fmin(top, r.top);
            right = std::fmax(right, r.left + r.width);
            bottom = std::fmax(bottom, r.top + r.height);
        }
        boxes.push_back({left, top, right - left, bottom - top});
    }
    const auto& groups = expected::Groups();
    for (std::size_t i = 0; i < groups.size(); ++i)
        for (std::size_t j = i + 1; j < groups.size(); ++j)
            if (Overlap(boxes[i], boxes[j]))
                Fail(std::string("the ") + groups[i].name + " overlaps the " + groups[j].name + where);
    double above = -1;
    for (const char* row : expected::kRowsTopToBottom)
        for (std::size_t i = 0; i < groups.size(); ++i)
            if (std::string(groups[i].name) == row) {
                if (boxes[i].top < above - 0.5)
                    Fail(std::string("the ") + row + " is not below the row before it" + where);
                above = boxes[i].top + boxes[i].height;
            }

    // The keypad: a thumb's keys, in view, on nothing of the form.
    char* keys = js_keys_and_input_modes();
    std::string described = keys;
    std::free(keys);
    std::string wanted;
    for (const KeypadKey& key : kKeypad)
        wanted += std::string(key.text) + "|" + key.name + "\n";
    wanted += "#15 none";
    if (described != wanted)
        Fail("the keypad's keys and the boxes' input modes are\n" + described + "\ninstead of\n" + wanted);
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const Drawn& key = drawn[mirelta::form::kControlCount + k];
        const Rect& r = key.rect;
        const std::string name = std::string("the key ") + kKeypad[k].text;
        if (!key.shown || !key.hit || r.width < kThumbKey || r.height < kThumbKey)
            Fail(Describe(name.c_str(), r) + where + ": not a shown key of 44 x 44 px that a tap reaches");
        if (r.left < 0 || r.top < 0 || r.left + r.width > width || r.top + r.height > height)
            Fail(Describe(name.c_str(), r) + where + ": not whole in view");
        for (const expected::Control& c : expected::Controls())
            if (Overlap(r, at(c.name).rect))
                Fail(Describe(name.c_str(), r) + where + " covers " + c.name);
    }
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
    char* keys = js_keys_and_input_modes();
    const std::string described = keys;
    std::free(keys);
    if (!described.ends_with("#0 none"))
        Fail("with a mouse, boxes ask for no keyboard: " + described);
    const std::vector<Drawn> drawn = DrawnLayout();
    for (std::size_t k = mirelta::form::kControlCount; k < drawn.size(); ++k)
        if (drawn[k].shown)
            Fail("with a mouse, the keypad shows");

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
    if (!js_knows_accessible_names()) {
        std::printf("(this engine's driver shows no accessibility tree: names not checked)\n");
        return;
    }
    for (const expected::AccessibleName& box : expected::BoxNames())
        if (Ask(Asked::AccessibleName, IndexOfName(box.control)) != box.name)
            Fail(std::string(box.control) + " has not its accessible name");
    std::string readingOrder;
    for (const ControlId id : mirelta::form::kReadingOrder)
        readingOrder += (readingOrder.empty() ? "" : ",") + std::to_string(mirelta::form::IndexOf(id));
    char* read = js_reading_order();
    if (readingOrder != read)
        Fail(std::string("the page is read in the order ") + read + ", not " + readingOrder);
    std::free(read);
    for (const expected::Control& control : expected::Controls())
        if (control.kind == expected::Kind::Button
            && Ask(Asked::AccessibleName, IndexOfName(control.name)) != control.text)
            Fail(std::string(control.name) + " is not named by its caption");
}

} // namespace

// The lines js_markup reads, as the layout table has them.
std::vector<std::u16string> TableMarkup()
{
    using mirelta::form::ControlKind;
    const auto ascii = [](std::string_view text) { return std::u16string(text.begin(), text.end()); };
    const auto number = [&](int value) { return ascii(std::to_string(value)); };
    std::u16string readingOrder;
    for (const ControlId id : mirelta::form::kReadingOrder)
        readingOrder += (readingOrder.empty() ? u"" : u" ") + ascii(mirelta::form::LayoutOf(id).name);
    std::vector<std::u16string> lines{u"form|hidden|form|" + std::u16string(mirelta::form::kWindow.caption) + u"|"
                                      + readingOrder};
    std::u16string descriptions = u"descriptions|hidden";
    for (const auto& c : mirelta::form::kControls) {
        const std::u16string name = ascii(c.name);
        const std::u16string tabIndex = number(c.tabOrder + 1);
        switch (c.kind) {
        case ControlKind::Label:
            lines.push_back(u"span|" + name + u"|" + (c.align == mirelta::form::TextAlign::Centre ? u"centred" : u"-")
                            + u"|" + (mirelta::form::IsBar(c) ? u"true" : u"-") + u"|-|-|-|-|-|"
                            + std::u16string(c.text));
            break;
        case ControlKind::Edit:
            lines.push_back(u"input|" + name + u"|-|-|text|" + number(mirelta::form::kWindow.boxMaxLength) + u"|"
                            + std::u16string(c.accessibleName) + u"|" + tabIndex + u"|"
                            + (c.id == mirelta::form::kSignBox ? u"" : u"-") + u"|"); // the sign box autofocused
            break;
        case ControlKind::Button:
            lines.push_back(u"button|" + name + u"|-|-|button|-|-|" + tabIndex + u"|-|" + std::u16string(c.text));
            break;
        }
        if (c.tabOrder != mirelta::form::kNoTabStop)
            descriptions += u"|description-" + name + u"=";
    }
    lines.push_back(descriptions);
    return lines;
}

// The form the page's markup holds is the table's, line for line.
void CheckMarkup(const char* url)
{
    char16_t* buffer = js_markup(url);
    const std::u16string read(buffer);
    std::free(buffer);
    std::vector<std::u16string> lines;
    for (std::size_t start = 0; start <= read.size();) {
        const std::size_t end = std::min(read.find(u'\n', start), read.size());
        lines.push_back(read.substr(start, end - start));
        start = end + 1;
    }
    const std::vector<std::u16string> expected = TableMarkup();
    for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
        const std::u16string got = i < lines.size() ? lines[i] : u"(nothing)";
        const std::u16string want = i < expected.size() ? expected[i] : u"(nothing)";
        if (got != want)
            Fail("the page's markup has '" + scenarios::detail::Utf8(got) + "' where the table has '"
                 + scenarios::detail::Utf8(want) + "'");
    }
    std::printf("markup: %zu lines read\n", lines.size());
}

int main(int argc, char** argv)
{
    const std::string command = argc > 2 ? argv[1] : "";
    if (command == "scenarios") {
        js_launch(argv[2], 1280, 800, 1, 0);
        PageDriver mouse;
        RunScenarios(mouse);
    } else if (command == "touch-scenarios") {
        js_launch(argv[2], 360, 640, 3, 1);
        TouchDriver finger;
        RunScenarios(finger);
    } else if (command == "layout" && argc == 6) {
        const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
        js_launch(argv[2], width, height, std::atof(argv[5]), 0);
        CheckLayout(width, height);
        CheckFaces();
        CheckNames();
    } else if (command == "touch-layout" && argc == 8) {
        // Upright, turned on its side, and back.
        const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
        const double leastText = std::atof(argv[6]), leastTextTurned = std::atof(argv[7]);
        js_launch(argv[2], width, height, std::atof(argv[5]), 1);
        CheckTouchLayout(width, height, leastText);
        CheckFaces();
        CheckNames();
        js_turn(height, width);
        CheckTouchLayout(height, width, leastTextTurned);
        js_turn(width, height);
        CheckTouchLayout(width, height, leastText);
    } else if (command == "tab") {
        js_launch(argv[2], 1280, 800, 1, 0);
        CheckTabCycle();
    } else if (command == "fonts") {
        js_launch(argv[2], 1280, 800, 1, 0);
        CheckFaces();
    } else if (command == "markup") {
        CheckMarkup(argv[2]);
    } else {
        std::fprintf(stderr,
                     "usage: page_test scenarios|touch-scenarios|layout|touch-layout|tab|fonts|markup URL\n"
                     "  layout URL WIDTH HEIGHT RATIO\n"
                     "  touch-layout URL WIDTH HEIGHT RATIO LEAST-TEXT-PX LEAST-TEXT-PX-TURNED\n");
        return 2;
    }
    js_close();
    std::printf("%d failure(s)\n", failures);
    // main has awaited the browser: what it returns after its first await
    // reaches no one under emscripten 3.1.6 (the process would end with 0),
    // and exit() then rejects a promise under 3.1.69. The process's own exit
    // code holds on both.
    const int status = failures == 0 ? 0 : 1;
    js_set_exit_code(status);
    return status;
}
