// The page's elements and events, and the module's imports (page_form.cpp and
// main.cpp declare them); with page_bytes.js, and page_module.js, which
// instantiates the module with these, the program's only JavaScript.
// The form's controls are in the page's own markup, written from the layout
// table at build time and placed by its style; the C++ side fills them,
// picks their arrangement and fits the form to the window. It knows nothing
// of the exercise.
var MireltaPage = {
    // The module's memory and exports, set by page_module.js before it starts.
    memory: null,
    exports: null,
    controls: [],
    form: null,
    signBox: null,
    // A text of the module's, UTF-16 code units at an even address.
    text: function (pointer, length) {
        return String.fromCharCode.apply(null, new Uint16Array(MireltaPage.memory.buffer, pointer, length));
    },
    // A key of the page's keypad, typed as a keyboard key would be: into
    // the box that has the focus (else the sign box), at its caret or over
    // its selection; the delete key ('') takes the character before the
    // caret, or the selection. The box keeps the focus throughout.
    type: function (key) {
        var page = MireltaPage;
        var focused = document.activeElement;
        var box = page.controls.indexOf(focused) >= 0 && focused.tagName === 'INPUT' ? focused : page.signBox;
        var start = box.selectionStart, end = box.selectionEnd, value = box.value;
        if (key === '' && start === end) {
            if (start === 0)
                return;
            var pair = start > 1 && /[\uDC00-\uDFFF]/.test(value[start - 1]) && /[\uD800-\uDBFF]/.test(value[start - 2]);
            start -= pair ? 2 : 1;
        } else if (value.length - (end - start) + key.length > box.maxLength) {
            return;
        }
        if (box !== focused)
            box.focus();
        box.setRangeText(key, start, end, 'end');
        box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: key ? 'insertText' : 'deleteContentBackward', data: key || null }));
    },

    // What the module calls.
    imports: {
        mirelta_page_start: function (signBox) {
            var page = MireltaPage;
            var form = document.getElementById('form');
            var keypad = document.getElementById('keypad');
            var stage = document.getElementById('stage');
            var touch = window.matchMedia('(pointer: coarse)');
            page.form = form;
            // In the table's creation order, the order of their indices.
            page.controls = Array.prototype.slice.call(form.children);
            page.signBox = page.controls[signBox];
            // Placed and scaled by the C++ side against what the browser shows, less
            // the keypad where the pointer is a finger. The sizes are read just before
            // each frame, as reading them while the page is being read would lay the
            // page out once more; pinch zoom changes neither, so it stays the pupil's.
            function fit() {
                var keys = touch.matches && !form.hidden;
                keypad.hidden = !keys;
                page.controls.forEach(function (element) {
                    if (element.tagName !== 'INPUT')
                        return;
                    if (keys)
                        element.setAttribute('inputmode', 'none'); // the keypad stands for the system keyboard
                    else
                        element.removeAttribute('inputmode');
                });
                var root = document.documentElement;
                if (touch.matches) {
                    stage.className = '';
                    page.exports.mirelta_fit(root.clientWidth, root.clientHeight - (keys ? keypad.offsetHeight : 0), 0, 0);
                    return;
                }
                // With a mouse the page scrolls down a form taller than the window,
                // so that browser zoom enlarges it; a scroll bar that comes must
                // leave every control clear.
                stage.className = 'scrolls';
                var width = root.clientWidth;
                if (page.exports.mirelta_fit(width, root.clientHeight, 1, width) && stage.clientWidth < width)
                    page.exports.mirelta_fit(width, root.clientHeight, 1, stage.clientWidth);
            }
            requestAnimationFrame(fit);
            window.addEventListener('resize', fit);
            touch.addEventListener('change', fit);

            form.addEventListener('click', function (event) {
                var index = page.controls.indexOf(event.target);
                if (index >= 0 && event.target.tagName === 'BUTTON')
                    page.exports.mirelta_clicked(index);
            });
            form.addEventListener('keydown', function (event) {
                if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey)
                    return;
                var index = page.controls.indexOf(event.target);
                var next = index >= 0 ? page.exports.mirelta_next_tab_stop(index, event.shiftKey) : -1;
                if (next < 0)
                    return;
                event.preventDefault();
                page.controls[next].focus();
                if (stage.className) // where the form scrolls, the whole control comes into view
                    page.controls[next].scrollIntoView({ block: 'nearest', inline: 'nearest' });
                if (page.controls[next].tagName === 'INPUT')
                    page.controls[next].select(); // as Tab into a box does everywhere
            });
            // A key that took the focus would close and reopen a phone's keyboard:
            // the press is kept from the key, and the click still comes.
            keypad.addEventListener('pointerdown', function (event) {
                event.preventDefault();
            });
            keypad.addEventListener('mousedown', function (event) {
                event.preventDefault();
            });
            keypad.addEventListener('click', function (event) {
                var key = event.target.closest('button');
                if (key)
                    page.type(key.dataset.key);
            });
            document.getElementById('again').addEventListener('click', function () {
                location.reload();
            });

            // Installing and working offline belong to a page served over http(s);
            // opened from a file, the page asks for nothing.
            if (location.protocol === 'https:' || location.protocol === 'http:') {
                window.addEventListener('load', function () {
                    var manifest = document.createElement('link');
                    manifest.rel = 'manifest';
                    manifest.href = 'manifest.webmanifest';
                    document.head.appendChild(manifest);
                    if ('serviceWorker' in navigator)
                        navigator.serviceWorker.register('sw.js').catch(function () {});
                });
            }
        },

        // The arrangement the form's style places the controls in: the table's, or the upright one.
        mirelta_page_arrange: function (upright) {
            MireltaPage.form.className = upright ? 'upright' : '';
        },

        // Filled, the form shows: hidden until then, no frame shows it without its exercise.
        mirelta_page_show: function () {
            MireltaPage.form.hidden = false;
        },

        mirelta_page_transform: function (left, top, scale) {
            MireltaPage.form.style.transform = 'translate(' + left + 'px, ' + top + 'px)' + (scale < 1 ? ' scale(' + scale + ')' : '');
        },

        mirelta_page_set_text: function (index, text, length) {
            MireltaPage.controls[index].value = MireltaPage.text(text, length);
        },

        mirelta_page_announce: function (text, length) {
            document.getElementById('spoken').textContent = MireltaPage.text(text, length);
        },

        // A control's accessible description: the text of a hidden element of its
        // own in the page that it names, which every engine reads.
        mirelta_page_describe: function (index, text, length) {
            var element = MireltaPage.controls[index];
            var id = 'description-' + element.id;
            document.getElementById(id).textContent = MireltaPage.text(text, length);
            if (length > 0)
                element.setAttribute('aria-describedby', id);
            else
                element.removeAttribute('aria-describedby');
        },

        mirelta_page_text_length: function (index) {
            return MireltaPage.controls[index].value.length;
        },

        mirelta_page_copy_text: function (index, buffer, length) {
            var value = MireltaPage.controls[index].value;
            var copy = new Uint16Array(MireltaPage.memory.buffer, buffer, length);
            for (var i = 0; i < length; ++i)
                copy[i] = value.charCodeAt(i);
        },

        mirelta_page_set_visible: function (index, visible) {
            // Still laid out, so that a click where it was lands on the form, not on it.
            MireltaPage.controls[index].style.visibility = visible ? '' : 'hidden';
        },

        mirelta_page_focused: function () {
            return MireltaPage.controls.indexOf(document.activeElement);
        },

        mirelta_page_focus: function (index) {
            var element = MireltaPage.controls[index];
            // While the page is still being read, a focus would lay it out now and
            // again for its first frame: it is given just before that frame
            // instead, where the browser has not already given it to the box
            // the markup names (autofocus).
            if (document.readyState === 'loading')
                requestAnimationFrame(function () {
                    if (document.activeElement !== element)
                        element.focus();
                });
            else
                element.focus();
        },

        mirelta_page_close: function () {
            window.close();
            // A browser lets a script close only a window that a script opened:
            // elsewhere the form goes, and the page says that the drill has ended.
            if (!window.closed) {
                MireltaPage.form.hidden = true;
                document.getElementById('keypad').hidden = true;
                var ended = document.getElementById('ended');
                ended.hidden = false;
                document.getElementById('again').focus();
                // Said through the live region that is already there: a region
                // unhidden with its text inside is seldom read out.
                document.getElementById('spoken').textContent = ended.querySelector('p').textContent;
            }
        },
    },
};
