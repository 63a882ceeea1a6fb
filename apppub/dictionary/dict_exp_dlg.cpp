/*
 * Shows a dictionary entry as a scrolling text and steps to its neighbours by number. The
 * dictionary is either borrowed from the caller or opened by the dialog itself, and GetDict hides
 * the difference. InitContent builds the buttons and the text display, then loads the first entry;
 * later the buttons send messages that end in UpdateTextByIdx. A number of kNoWord leads to a
 * message and closes the dialog.
 */
#include "apppub/dictionary/dict_exp_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/dictionary/dictionary_images.h"
#include "core/controls/input.h"
#include "core/graphics/gdi_obj.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"

namespace {

constexpr WORD kSlideId = 310;

constexpr UINT WM_DICT_EXP_TEXT = 1259;
static_assert(WM_DICT_EXP_TEXT == 1259); // the text display's own notifications
constexpr UINT WM_DICT_EXP_PREV = 1305;
static_assert(WM_DICT_EXP_PREV == 1305); // previous word
constexpr UINT WM_DICT_EXP_NEXT = 1306;
static_assert(WM_DICT_EXP_NEXT == 1306); // next word
constexpr UINT WM_DICT_EXP_NOT_FOUND = 1307;
static_assert(WM_DICT_EXP_NOT_FOUND == 1307);
constexpr int kChooseDictionary = 1308;
static_assert(kChooseDictionary == 1308);

// Lets the explanation's text go to the display unchanged: the character that marks the place of
// the phonetics is the one that the display takes for an image line.
static_assert(EDICT_EXPLANATION::kPhoneticMark == TXTDSP_IMAGE_MARK);

COLORREF TextColor()
{
    const WORD id = g_PubUI.DICT_EXP.FONT_COLOR_ID;
    // A colour number outside the table falls back to the default text colour.
    return id < COLOR_ID_COUNT ? CQV_GdiObj::GetColor(id) : qv::DefaultTextColors()[CONTROL_NORMAL];
}

// Callback that InitTextDisp registers with the text display, to draw the phonetics from glyph
// pictures instead of a font.
void DrawPhonetics(const IMG_TEXT_PARAM& line)
{
    CQV_Image::DrawTextFromImage(line.dc, line.text, line.rect, line.font, line.format);
}

} // namespace

int CQV_DictExpDlg::DictExpByWord(std::u16string_view word, HWND parent)
{
    const auto type = SelectDict(parent);
    if (!type)
        return kNoDictionary;
    // Starts without a dictionary or a word, because the number can be looked up only after
    // InitDict has opened the dictionary.
    CQV_DictExpDlg dialog(nullptr, CQV_EDict::kNoWord, parent);
    if (!qv::Succeeded(dialog.InitDict(*type), "CQV_DictExpDlg::DictExpByWord Init Dict failed!\r\n"))
        return kNoDictionary;
    // A word that is not in the dictionary still gives a neighbour. Only kNoWord, as for a word
    // that begins with a digit, brings up the not-found message.
    dialog.SetWordIdx(dialog.GetDict().FindWordIndex(word));
    return dialog.DoModal();
}

int CQV_DictExpDlg::DictExpByID(const CQV_EDict* dict, DWORD number, HWND parent)
{
    return dict ? CQV_DictExpDlg(dict, number, parent).DoModal() : kNoDictionary;
}

std::optional<EDICT_TYPE> CQV_DictExpDlg::SelectDict(HWND parent)
{
    CQV_PopMenuData menu;
    menu.AddItem(g_pPubLangIni->ReadText("POP_MENU", "EC_DICT"), kChooseDictionary);
    const POINT place = CQV_PopMenuDlg::GetDefPos();
    if (CQV_PopMenuDlg::PopMenu(menu, &place, 0, parent) != kChooseDictionary)
        return std::nullopt;
    // kChooseDictionary only tells that an item was chosen; the focused item's ID tells which, and
    // is used directly as the EDICT_TYPE.
    return static_cast<EDICT_TYPE>(menu.GetFocusedItemID());
}

CQV_DictExpDlg::CQV_DictExpDlg(const CQV_EDict* dict, DWORD number, HWND parent)
    : Screen({.name = "CQV_DictExpDlg",
              .title = u"CQV_DictExpDlg",
              .slideId = kSlideId,
              .filterFlags = PRETRANS_PASS_PUB_DLG},
             parent),
      m_borrowedDict(dict), m_number(number)
{
    // Before the first word the number wraps round to one that no word has.
    OnClick(WM_DICT_EXP_PREV, [this] { UpdateTextByIdx(m_number - 1); });
    // After the last word the number equals the total, as 49,999 + 1 in a dictionary of 50,000
    // words, and UpdateTextByIdx refuses it.
    OnClick(WM_DICT_EXP_NEXT, [this] { UpdateTextByIdx(m_number + 1); });
    OnClick(WM_DICT_EXP_NOT_FOUND, [this] { OnWordNotFound(); });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) {
        // Stops the text's own movement before another dialog opens over it.
        m_TextDisp.StopAutoDraging();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    });
}

bool CQV_DictExpDlg::InitDict(EDICT_TYPE type)
{
    // A borrowed dictionary of the right kind is kept as well.
    if (GetDict().IsValid() && GetDict().GetDictType() == type)
        return true;
    // Both parts of the release are needed: GetDict prefers a borrowed dictionary to the dialog's
    // own, and Init keeps whatever is already open.
    SafeReleaseDict();
    return m_ownDict.Init(type);
}

void CQV_DictExpDlg::SafeReleaseDict()
{
    m_borrowedDict = nullptr;
    m_ownDict.UnInit();
}

bool CQV_DictExpDlg::InitContent()
{
    AddWordButtons();
    m_Window.SetTitleText(g_pPubLangIni->ReadText("TITLE", "DICT_EXP"), true);
    // Under the title the bar names the dictionary that the meanings come from.
    m_Window.SetIconBarText(g_pPubLangIni->ReadText("POP_MENU", "EC_DICT"));
    // The display must exist before GetDictExpText attaches the text to it.
    if (!Step("InitTextDisp", InitTextDisp()))
        return false;
    GetDictExpText();
    // The message is left until after an erase, because the dialog is still being set up here.
    // Until then the entry is empty.
    if (m_number == CQV_EDict::kNoWord)
        PostAfterErase(WM_DICT_EXP_NOT_FOUND);
    return true;
}

void CQV_DictExpDlg::AddWordButtons()
{
    // The picture for the next word stands for the whole set: without it, neither button is added.
    if (!CQV_Image::CheckImageFromRes(IDB_DICT_NEXT, g_hPubResDLL))
        return;
    const auto add = [this](UINT message, UINT normal, UINT pressed) {
        // The focused state shares the normal picture, so only a press changes the look of a
        // button.
        m_Window.AddIconBarBtn(g_pCoreUI->WINDOW.ICONBAR_ICON_SIZE, false, message,
                               {.module = g_hPubResDLL, .normal = normal, .focused = normal, .pressed = pressed});
    };
    add(WM_DICT_EXP_NEXT, IDB_DICT_NEXT, IDB_DICT_NEXT_PRESSED);
    add(WM_DICT_EXP_PREV, IDB_DICT_PREV, IDB_DICT_PREV_PRESSED);
}

bool CQV_DictExpDlg::InitTextDisp()
{
    constexpr BYTE kOpaque = 255;
    const TXTDSP_PARAM param{.dwBkgndType = TXTDSP_BKGND_BITMAP,
                             .hBkgndDC = m_bkgndDC.GetHdc(),
                             .dwType = TXTDSP_TYPE_BUFF | TXTDSP_CODE_UNICODE,
                             .rect = PanelRect(),
                             .crBkgnd = CQV_GdiObj::GetColor(g_PubUI.DICT_EXP.BKGND_COLOR_ID),
                             .byBkgndAlpha = kOpaque,
                             .crText = TextColor(),
                             .byFontID = g_PubUI.DICT_EXP.FONT_SIZE};
    if (!m_TextDisp.Create(m_hWnd, param))
        return false;
    m_TextDisp.AttachMessage(WM_DICT_EXP_TEXT);
    m_TextDisp.SetDragFlag(TXTDSP_DRAG_LONG_TEXT);
    m_TextDisp.DisableInertia(true);
    // The glyphs are found by their position in kPhoneticCharacters, so that string and the
    // picture must keep the same order.
    m_TextDisp.RegisterDrawImgTextCBFunc(
        DrawPhonetics,
        {.font = {.module = g_hPubResDLL, .resId = IDB_DICT_PHONETICS, .characters = kPhoneticCharacters},
         .format = DT_LEFT | DT_VCENTER});
    return true;
}

void CQV_DictExpDlg::GetDictExpText()
{
    // A number without a word, or a damaged entry, shows as empty text instead of failing.
    SetTextParam(GetDict().GetWordByIdx(m_number).value_or(u""),
                 GetDict().GetExplainByIdx(m_number).value_or(EDICT_EXPLANATION{}));
}

void CQV_DictExpDlg::SetTextParam(std::u16string_view word, const EDICT_EXPLANATION& explanation)
{
    // The phonetics travel apart from the text, which holds only the mark where they belong.
    m_TextDisp.AttachImgText(explanation.phonetic);
    // The word stands over its meanings as their heading, an empty line above them.
    const std::pair<DWORD, DWORD> headword{0, static_cast<DWORD>(word.size())};
    // For the word "apple" the heading pair is 0 and 5. It lives on this stack frame, so the span
    // is good only during the call.
    m_TextDisp.AttachText(std::u16string(word) + u"\n" + explanation.text, std::span(&headword, 1));
}

void CQV_DictExpDlg::UpdateTextByIdx(DWORD number)
{
    // Tested before anything changes, so at either end of the dictionary the present entry and its
    // number stay.
    if (number >= GetDict().GetWordTotal())
        return;
    m_number = number;
    GetDictExpText();
    UpdateText();
}

void CQV_DictExpDlg::OnWordNotFound()
{
    CQV_MsgBoxDlg::MessageBox("MESSAGE", "DICT_WORD_NOT_FIND");
    PostClose();
}

bool CQV_DictExpDlg::HandleMessage(MSG& msg)
{
    // These keys are taken before the text display can see them; all other messages go to it.
    if (PUB_IsKeyMessage(msg) && (msg.wParam == APP_KEY_ESC || qv::IsOkKey(msg.wParam))) {
        PostClose();
        return true;
    }
    return m_TextDisp.PreTranslateMessage(msg);
}
