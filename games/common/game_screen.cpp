/*
 * Draws a game's backdrop, places its pop-up menu and asks for a number. Each function has an
 * order of preference: picture files before a colour, a menu button before the touched point or
 * the default place, and the digits are read only once the dialog was confirmed.
 */
#include "games/common/game_screen.h"

#include "apppub/pub/pub.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/text/input/edit_num_dlg.h"
#include "core/graphics/image.h"
#include "core/ini/app_install.h"
#include "core/state/core_ui.h"
#include "core/util/file_name.h"
#include "skeleton/program.h"

namespace qv::games {

namespace {

constexpr BYTE kBitmapFile = 0;
constexpr BYTE kJpegFile = 1;
constexpr UINT kBackgroundImage = 4001;
/// Between a menu and the button that opened it.
constexpr LONG kMenuGap = 8;

} // namespace

void DrawGameBackground(CQV_DDrawHDC& surface, const GameBackground& background)
{
    const auto fromFile = [&](const std::u16string& path) {
        return !path.empty() && CQV_Image::LoadImageFromFile(surface.GetHdc(), surface.Bounds(), path);
    };
    const auto inSkin = [](std::u16string_view name) { return CQV_Pub::GetUiDir(BMP_DIR) + std::u16string(name); };
    // The skin's bitmap first, then one installed with the game, then one beside the program.
    if (background.style == kBitmapFile
        && (fromFile(inSkin(background.bitmapFile)) || fromFile(CQV_AppInstall::GetResInstPath(background.bitmapFile))
            || fromFile(CQV_FileName::GetModulePath(background.bitmapFile))))
        return;
    if (background.style == kJpegFile && fromFile(inSkin(background.jpegFile)))
        return;
    // Reached for the other styles, and also when the chosen style's files did not load.
    if (background.color == g_pCoreUI->COM.INVALID_COLOR)
        CQV_Pub::DrawDsktpBkgnd(surface);
    else
        surface.Clean(background.color);
    CQV_Image::LoadImageFromRes(surface.GetHdc(), kBackgroundImage, background.imageRect.ToRect(), g_hAppResDLL);
}

POINT GameMenuPosition(LPARAM point, const CQV_Button& menuButton, LONG screenWidth)
{
    const auto& defaults = g_PubUI.POPMENU;
    POINT at =
        point != 0 ? PointFromLParam(point) : POINT{std::min(defaults.DEF_POS.x, screenWidth), defaults.DEF_POS.y};
    // A valid button overrides both coordinates chosen above.
    if (menuButton.IsValid()) {
        const RECT button = menuButton.GetRect();
        at.y = button.top;
        // The menu opens towards the screen's wider side: on a width of 480, a button from 10 to
        // 50 gives x 58, and one starting at 400 with a menu 200 wide gives 192.
        at.x = button.left < screenWidth / 2 ? button.right + kMenuGap
                                             : button.left - kMenuGap - defaults.DEF_WIDTH[kMenuInDialog];
    }
    return at;
}

std::optional<DWORD> EnterNumber(std::u16string title, std::u16string shown, std::size_t digits, HWND owner)
{
    constexpr DWORD kDecimal = 10;
    if (CQV_EditNumDlg::EditorNum({std::move(title), &shown, digits}, {}, {}, 0, owner) != IDOK)
        return std::nullopt;
    // Characters other than digits are skipped, and text without digits yields 0, which differs
    // from the empty result of a cancelled dialog. Nine digits always fit a DWORD.
    DWORD number = 0;
    for (const char16_t digit : shown) {
        if (digit >= u'0' && digit <= u'9')
            number = number * kDecimal + static_cast<DWORD>(digit - u'0');
    }
    return number;
}

} // namespace qv::games
