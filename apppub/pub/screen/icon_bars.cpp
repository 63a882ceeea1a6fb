// The buttons in the icon bars of list and player windows.
#include "apppub/pub/pub.h"
#include "apppub/pub/screen/pub_images.h"
#include "core/frame/window.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"

namespace {

constexpr WORD kSimplifiedChinese = 2052;

// `atLeft` is only a proposal: the menu button, and in lists the button for the parent folder,
// take their side and size from the layout settings instead.
void AddButton(CQV_Window& frame, const BUTTON_RES_EX& icon, HMODULE module, bool atLeft, bool inList)
{
    const auto& layout = g_pCoreUI->WINDOW;
    BUTTON_RES images{.module = icon.isPublic ? g_hPubResDLL : module,
                      .normal = icon.normal,
                      .pressed = icon.pressed,
                      .disabled = icon.disabled};
    SIZE size = layout.ICONBAR_ICON_SIZE;
    if (icon.message == WM_PUB_POP_MENU) {
        // The Chinese caption needs both the language and the layout's consent. The replacement
        // names no disabled picture, so the one from `icon` is dropped.
        if (CQV_Pub::GetLangID(g_PubSetting.LANGUAGE_ID) == kSimplifiedChinese
            && layout.MENU_BTN_PARAM[CORE_UI::Window::kChineseMenuButton])
            images = {.module = g_hPubResDLL, .normal = IDB_PUB_MENU_CHINESE, .pressed = IDB_PUB_MENU_CHINESE_PRESSED};
        size = layout.ICONBAR_ICON_MENU_SIZE;
        atLeft = g_PubUI.FILMNG.MENU_ICON_ATLEFT;
    } else if (icon.message == WM_PUB_PREV_DIR && inList) {
        size = layout.ICONBAR_ICON_PREV_SIZE;
        atLeft = g_PubUI.FILMNG.PREV_ICON_ATLEFT;
    }
    frame.AddIconBarBtn(size, atLeft, icon.message, images);
}

// The values of `iconList` are indexes into `icons`, and their order is the order in which buttons
// are added. `atLeft` goes by position in that list: if its first value is 5, the button is
// icons[5] with the side atLeft[0]. A position beyond the end of `atLeft` counts as not at the
// left.
void AddButtons(CQV_Window& frame, std::span<const BUTTON_RES_EX> icons, std::span<const BYTE> iconList,
                std::span<const BYTE> atLeft, HMODULE module, ICON_BAR_MODE mode, bool inList)
{
    if (iconList.empty())
        return;
    const auto chosen = qv::ListValues(iconList);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        // A wrong index costs only its own button. Since `i` still advances, the later buttons
        // keep their own entries of `atLeft`. The log counts positions from 1.
        if (chosen[i] >= icons.size()) {
            qv::Log("CQV_Pub::%s: Wrong ICONBAR_ICON_LIST[%d]: %d!\r\n",
                    inList ? "InitListWindowIconList" : "InitPlayerWindowIconList", i + 1, chosen[i]);
            continue;
        }
        const BUTTON_RES_EX& icon = icons[chosen[i]];
        // The parent folder's button is dropped only in lists; a player window keeps it in the
        // same mode.
        const bool leftOut = (mode == ICON_BAR_MENU_ONLY && icon.message != WM_PUB_POP_MENU)
                             || (mode == ICON_BAR_NO_PARENT_FOLDER && icon.message == WM_PUB_PREV_DIR && inList);
        if (!leftOut)
            AddButton(frame, icon, module, i < atLeft.size() && atLeft[i], inList);
    }
}

} // namespace

void CQV_Pub::InitListWindowIconList(CQV_Window& frame, std::span<const BUTTON_RES_EX> icons,
                                     std::span<const BYTE> iconList, std::span<const BYTE> atLeft, HMODULE module,
                                     ICON_BAR_MODE mode)
{
    AddButtons(frame, icons, iconList, atLeft, module, mode, true);
}

// Turns each row into a BUTTON_RES_EX so that both kinds of window share AddButtons. The rows keep
// their order, because `iconList` refers to them by index. Only the menu button is marked public
// and so takes its pictures from the public resources.
void CQV_Pub::InitPlayerWindowIconList(CQV_Window& frame, std::span<const BUTTON_RES_CAP> icons,
                                       std::span<const BYTE> iconList, std::span<const BYTE> atLeft, HMODULE module,
                                       ICON_BAR_MODE mode)
{
    std::vector<BUTTON_RES_EX> rows;
    for (const BUTTON_RES_CAP& icon : icons)
        rows.push_back(
            {icon.message == WM_PUB_POP_MENU, icon.message, icon.normal, icon.focused, icon.pressed, icon.disabled});
    AddButtons(frame, rows, iconList, atLeft, module, mode, false);
}
