#include "window_font.h"

#include "dpi.h"
#include "form_layout.h"

#include <array>
#include <string_view>
#include <vector>

namespace mirelta::win32 {
namespace {

// Tahoma comes with every Windows from 2000 on, has every Vietnamese letter
// and is close to Segoe UI in width: it stands in where Segoe UI is missing
// or damaged. Noto Sans and DejaVu Sans have every letter too and are the
// faces a Linux machine running the program under Wine has.
constexpr std::array<std::u16string_view, 3> kFallbackFaces = {u"Tahoma", u"Noto Sans", u"DejaVu Sans"};

HFONT CreateFace(std::u16string_view face, UINT dpi)
{
    LOGFONTW font{};
    font.lfHeight = -Scale(form::kWindow.fontPixelHeight, dpi); // character height, without internal leading
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    face.copy(reinterpret_cast<char16_t*>(font.lfFaceName), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

// Whether the font, as the system resolves it, has a glyph for every
// character the window draws; and, if asked, that it is the named face
// itself rather than a substitute.
bool Serves(HDC dc, HFONT font, std::u16string_view face, bool mustBeThatFace)
{
    const HGDIOBJ previous = SelectObject(dc, font);
    bool serves = true;
    if (mustBeThatFace) {
        wchar_t resolved[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, resolved);
        serves = CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, resolved, -1,
                                reinterpret_cast<const wchar_t*>(face.data()), static_cast<int>(face.size()))
            == CSTR_EQUAL;
    }
    if (serves) {
        const std::u16string& needed = form::CharactersDrawn();
        std::vector<WORD> glyphs(needed.size());
        serves = GetGlyphIndicesW(dc, reinterpret_cast<const wchar_t*>(needed.data()), static_cast<int>(needed.size()),
                                  glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS)
            != GDI_ERROR;
        for (const WORD glyph : glyphs)
            serves = serves && glyph != 0xFFFF;
    }
    SelectObject(dc, previous);
    return serves;
}

} // namespace

HFONT MakeWindowFont(UINT dpi, HDC dc)
{
    HFONT font = CreateFace(form::kWindow.fontFace, dpi);
    if (font && dc && !Serves(dc, font, form::kWindow.fontFace, false)) {
        for (const std::u16string_view face : kFallbackFaces) {
            HFONT candidate = CreateFace(face, dpi);
            if (candidate && Serves(dc, candidate, face, true)) {
                DeleteObject(font);
                font = candidate;
                break;
            }
            if (candidate)
                DeleteObject(candidate);
        }
    }
    return font;
}

} // namespace mirelta::win32
