// The page's elements and events, for page_form.cpp and main.cpp; with
// page_module.js, which starts the module, the program's only JavaScript.
// Everything it places, names and writes comes from the C++ side; it knows
// nothing of the exercise.
mergeInto(LibraryManager.library, {
    $MireltaPage: {
        controls: [],
        form: null,
        text: function (pointer, length) {
            var first = pointer >> 1;
            return String.fromCharCode.apply(null, HEAPU16.subarray(first, first + length));
        },
        px: function (value) {
            return value + 'px';
        },
    },

    mirelta_page_start__deps: ['$MireltaPage'],
    mirelta_page_start: function (width, height) {
        var page = MireltaPage;
        var form = document.getElementById('form');
        page.form = form;
        form.style.width = page.px(width);
        form.style.height = page.px(height);
        form.style.marginLeft = page.px(-width / 2);
        form.style.marginTop = page.px(-height / 2);
        // Centred, and scaled down uniformly where the viewport is smaller;
        // never up: browser zoom does that. The viewport's size is read just
        // before each frame, as reading it while the page is being read would
        // lay the page out once more.
        function fit() {
            var scale = Math.min(1, window.innerWidth / width, window.innerHeight / height);
            form.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
        }
        requestAnimationFrame(fit);
        window.addEventListener('resize', fit);

        form.addEventListener('click', function (event) {
            var index = page.controls.indexOf(event.target);
            if (index >= 0 && event.target.tagName === 'BUTTON')
                _mirelta_clicked(index);
        });
        form.addEventListener('keydown', function (event) {
            if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey)
                return;
            var index = page.controls.indexOf(event.target);
            var next = index >= 0 ? _mirelta_next_tab_stop(index, event.shiftKey) : -1;
            if (next < 0)
                return;
            event.preventDefault();
            page.controls[next].focus();
            if (page.controls[next].tagName === 'INPUT')
                page.controls[next].select(); // as Tab into a box does everywhere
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

    mirelta_page_add__deps: ['$MireltaPage'],
    mirelta_page_add: function (index, kind, left, top, width, height, text, textLength, centred, bar, tabIndex, name,
                                nameLength, maxLength) {
        var page = MireltaPage;
        var element;
        if (kind === 0) { // a label: sized to its text, keeping its left edge or its centre
            element = document.createElement('span');
            element.textContent = page.text(text, textLength);
            element.style.left = page.px(centred ? left + width / 2 : left);
            if (centred)
                element.className = 'centred';
            if (bar)
                element.setAttribute('aria-hidden', 'true'); // drawn, not read
        } else {
            if (kind === 1) {
                element = document.createElement('input');
                element.type = 'text';
                element.maxLength = maxLength;
                element.autocomplete = 'off';
                element.spellcheck = false;
                element.setAttribute('autocapitalize', 'off');
                element.setAttribute('autocorrect', 'off');
                element.setAttribute('aria-label', page.text(name, nameLength));
            } else {
                element = document.createElement('button');
                element.type = 'button';
                element.textContent = page.text(text, textLength);
            }
            element.tabIndex = tabIndex;
            element.style.left = page.px(left);
            element.style.width = page.px(width);
            element.style.height = page.px(height);
        }
        element.style.top = page.px(top);
        page.controls[index] = element;
        page.form.appendChild(element);
    },

    mirelta_page_set_text__deps: ['$MireltaPage'],
    mirelta_page_set_text: function (index, text, length) {
        MireltaPage.controls[index].value = MireltaPage.text(text, length);
    },

    mirelta_page_text_length__deps: ['$MireltaPage'],
    mirelta_page_text_length: function (index) {
        return MireltaPage.controls[index].value.length;
    },

    mirelta_page_copy_text__deps: ['$MireltaPage'],
    mirelta_page_copy_text: function (index, buffer, length) {
        var value = MireltaPage.controls[index].value;
        for (var i = 0; i < length; ++i)
            HEAPU16[(buffer >> 1) + i] = value.charCodeAt(i);
    },

    mirelta_page_set_visible__deps: ['$MireltaPage'],
    mirelta_page_set_visible: function (index, visible) {
        // Still laid out, so that a click where it was lands on the form, not on it.
        MireltaPage.controls[index].style.visibility = visible ? '' : 'hidden';
    },

    mirelta_page_focused__deps: ['$MireltaPage'],
    mirelta_page_focused: function () {
        return MireltaPage.controls.indexOf(document.activeElement);
    },

    mirelta_page_focus__deps: ['$MireltaPage'],
    mirelta_page_focus: function (index) {
        var element = MireltaPage.controls[index];
        // While the page is still being read, a focus would lay it out now and
        // again for its first frame: it is given just before that frame instead.
        if (document.readyState === 'loading')
            requestAnimationFrame(function () {
                element.focus();
            });
        else
            element.focus();
    },

    mirelta_page_close__deps: ['$MireltaPage'],
    mirelta_page_close: function () {
        window.close();
        // A browser lets a script close only a window that a script opened:
        // elsewhere the form goes, and the page says that the drill has ended.
        if (!window.closed) {
            MireltaPage.form.hidden = true;
            var ended = document.getElementById('ended');
            ended.hidden = false;
            document.getElementById('again').focus();
        }
    },
});
