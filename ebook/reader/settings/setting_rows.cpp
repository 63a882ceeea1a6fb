/*
 * Builds the rows of the settings screen: a list of choices is put together from the skin, the
 * configuration and the record, and each becomes a selector tied to one field. Init makes the
 * selectors once and then calls Take, which brings record and selectors to the same values. A
 * selector's step is the stored value itself, so the order of the item texts must follow the ids.
 */
#include "core/util/log.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/settings/setting_dlg.h"
#include "ebook/reader/texts.h"

using namespace qv::ebook;

namespace {

using Texts = std::vector<std::u16string>;

// One row to be made. The member pointer names the field without tying it to a record, so Take can
// read it from one record and write it to another.
struct Choice {
    std::u16string title;
    DWORD EBOOK_SETTING::*value;
    Texts items;
};

Texts PublicTexts(std::string_view section, std::span<const char* const> keys)
{
    Texts texts;
    for (const char* key : keys)
        texts.push_back(PublicText(section, key));
    return texts;
}

Texts Numbered(std::u16string_view format, std::u16string_view prefix, int first, int last)
{
    Texts texts;
    for (int number = first; number <= last; ++number)
        texts.push_back(qv::Format(format, prefix, number));
    return texts;
}

// Names as many sizes as the skin lists. With 5 keys, 5 sizes use them all, and 3 sizes skip the
// first key and take the second to fourth. With 7 sizes the names are numbered 1 to 7, and the
// first and last then get the first and last key's text.
Texts FontSizeNames()
{
    const std::size_t count = g_EBookUI.EBKSET.FONT_SIZE_LIST.size();
    if (count <= kFontSizeKeys.size())
        return PublicTexts("FONT", std::span(kFontSizeKeys).subspan(count < kFontSizeKeys.size() ? 1 : 0, count));

    Texts names = Numbered(u"%s%d", PublicText("FONT", "FONT"), 1, static_cast<int>(count));
    names.front() = PublicText("FONT", kFontSizeKeys.front());
    names.back() = PublicText("FONT", kFontSizeKeys.back());
    return names;
}

Texts ColorNames()
{
    Texts names;
    for (int id = 0; id < COLOR_ID_COUNT; ++id)
        names.push_back(CQV_GdiObj::GetColorString(id));
    return names;
}

std::vector<Choice> Choices(const EBOOK_SETTING& settings)
{
    constexpr std::array kTransparencies = {"FULL", "STRONG", "NORMAL", "WEAK", "OPAQUE"};

    std::vector<Choice> choices;
    const auto add = [&](std::string_view key, DWORD EBOOK_SETTING::*value, Texts items) {
        choices.push_back({ReaderText("EBOOK", key), value, std::move(items)});
    };

    // The size is chosen either here or in the reading menu.
    if (!g_EBookUI.EBKDSP.POPMENU_SHOW_FLAG[EBOOK_MENU_FONT_SIZE])
        choices.push_back({PublicText("FONT", "SIZE"), &EBOOK_SETTING::FONT_SIZE_ID, FontSizeNames()});
    add("FONT_COLOR", &EBOOK_SETTING::FONT_COLOR_ID, ColorNames());
    // A single picture leaves nothing to choose, so it gets no row.
    if (const int pictures = g_EBookUI.EBKSET.BKGND_PIC_NUM; pictures > 1) {
        add("BKGND_PIC", &EBOOK_SETTING::BKGND_PIC_ID,
            Numbered(g_PubUI.COM.DSKTP_PIC_SHOW_NAME == 1 ? u"%s%d" : u"%s%02d", ReaderText("EBOOK", "BKGND_PIC"), 1,
                     pictures));
    }
    add("BKGND_COLOR", &EBOOK_SETTING::BKGND_COLOR_ID, ColorNames());
    add("BKGND_TRANS", &EBOOK_SETTING::BKGND_TRANS, PublicTexts("ALPHA", kTransparencies));
    if (g_AppConfig.SUPPORT_EBOOK_POSTIL) {
        qv::Log("CQV_EBookSetting penmax %ld \r\n", settings.PEN_MAX_SIZE);
        // The last number is one below PEN_MAX_SIZE: a maximum of 5 offers 1 to 4.
        add("PEN_SIZE", &EBOOK_SETTING::PEN_SIZE_ID,
            Numbered(u"%s%d", u"", 1, static_cast<int>(settings.PEN_MAX_SIZE) - 1));
        add("PEN_COLOR", &EBOOK_SETTING::PEN_COLOR_ID, ColorNames());
    }
    return choices;
}

} // namespace

int CQV_EBookSetting::RowHeight(int rows)
{
    // Rows that nearly fit are made a little lower, down to a whole touch target, so that the list shows
    // only whole rows and never scrolls by a fraction of one.
    constexpr int kLowest = 44;
    const auto& shared = g_PubUI.SYSMNG;
    const int room = g_EBookUI.EBKSET.CTN_RECT.cy - shared.ITEM_POS.y;
    // So many rows have one gap fewer between them, hence the gap taken off. With rows of 52, gaps
    // of 4 and a room of 300, 6 rows need 6 * 56 - 4 = 332 and do not fit.
    if (rows <= 0 || rows * (shared.ITEM_CY + shared.ITEM_YGAP) - shared.ITEM_YGAP <= room)
        return shared.ITEM_CY;
    // The same sum solved for the height: 304 / 6 - 4 = 46, and 6 rows of 46 with 5 gaps take 296
    // of the 300. Seven rows would get 39, less than kLowest, so they keep the full 52 and the
    // list scrolls.
    const int fitted = (room + shared.ITEM_YGAP) / rows - shared.ITEM_YGAP;
    return fitted >= kLowest ? fitted : shared.ITEM_CY;
}

bool CQV_EBookSetting::Init(HWND window, CQV_Container& container, EBOOK_SETTING& settings)
{
    // The selectors are made once.
    if (m_settings)
        return true;
    const auto& shared = g_PubUI.SYSMNG;
    const std::vector<Choice> choices = Choices(settings);
    const int height = RowHeight(static_cast<int>(choices.size()));
    TXTSEL_PARAM param{
        .bkgndDC = container.GetWinBackground(),
        .bkgndOffset = container.GetBkgndOffset(),
        .rect = RECT::At(shared.ITEM_POS, SIZE{g_EBookUI.EBKSET.ITEM_CX, height}),
        .textBegin = g_EBookUI.EBKSET.ITEM_TXT_BEGIN,
    };
    for (const Choice& choice : choices) {
        std::unique_ptr<CQV_TextSel> selector;
        if (!CQV_TextSel::SafeNewPTxtSel(selector, window, param, nullptr, WM_EBKSET_CHANGED))
            return false;
        selector->SetTitle(choice.title);
        for (const std::u16string& item : choice.items)
            selector->AddItem(item);
        // The selector keeps a pointer into the caller's record, so the record must outlive the
        // rows.
        selector->AttachOutputData(&(settings.*choice.value));
        container.AddControl(selector.get());
        // The row owns the selector and the container has only its address, which stays the same
        // when the pointer is moved or the vector grows.
        m_rows.push_back({std::move(selector), choice.value});
        param.rect = param.rect.Offset(0, height + shared.ITEM_YGAP);
    }
    // Must come before Take, which writes through this pointer; it also marks the selectors as
    // made.
    m_settings = &settings;
    Take(settings);
    return true;
}

void CQV_EBookSetting::Take(const EBOOK_SETTING& values)
{
    for (const auto& [selector, value] : m_rows) {
        m_settings->*value = values.*value;
        // The step is held to the last item: a value of 9 among 5 items selects step 4.
        selector->SetCurStep(std::min(values.*value, selector->GetItemCount() - 1));
    }
}
