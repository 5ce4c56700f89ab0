#include "platform/font_faces.h"

namespace platform {

FaceChoices FaceChoicesFor(const FontDescription &font)
{
    if (font.face == u"ＭＳ ゴシック") {
        // IPAGothic is drawn to the same metrics; then any Japanese sans.
        return {.onWindows = {u"MS Gothic"},
                .onMac = {u"Osaka", u"Hiragino Kaku Gothic ProN", u"Hiragino Sans"},
                .onLinux = {u"IPAGothic", u"IPAexGothic", u"Noto Sans CJK JP", u"VL Gothic", u"TakaoGothic",
                            u"Droid Sans Fallback"},
                .generic = u"sans-serif"};
    }
    if (font.face == u"Times New Roman") {
        return {.onWindows = {u"Times New Roman"},
                .onMac = {u"Times New Roman", u"Times"},
                .onLinux = {u"Liberation Serif", u"Times New Roman", u"DejaVu Serif"},
                .generic = u"serif"};
    }
    // Any other face leaves the three lists empty, so the character set alone decides: Arial
    // marked Western gives serif, marked Japanese sans-serif.
    FaceChoices none;
    none.generic = font.characterSet == CharacterSet::Japanese ? u"sans-serif" : u"serif";
    return none;
}

} // namespace platform
