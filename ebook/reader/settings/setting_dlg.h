// The display settings, with a preview. It works on a copy, which its caller takes when the result is
// IDOK. A new font size also posts WM_EBK_CHAPTER_RELOAD to the parent.
#pragma once

#include "apppub/frame/setting_screen.h"
#include "core/controls/text_sel.h"
#include "ebook/reader/ebook_setting.h"

/// A selector for each choice; what the user picks lands in the record at once.
class CQV_EBookSetting {
public:
    /// Makes the selectors, one below the other in the container; a second call changes nothing.
    [[nodiscard]] bool Init(HWND window, CQV_Container& container, EBOOK_SETTING& settings);
    /// Sets the selectors, and with them the record, to those values.
    void Take(const EBOOK_SETTING& values);

    /// The height of each of so many rows in the container.
    static int RowHeight(int rows);

private:
    struct Row {
        std::unique_ptr<CQV_TextSel> selector;
        DWORD EBOOK_SETTING::*value = nullptr;
    };

    EBOOK_SETTING* m_settings = nullptr;
    std::vector<Row> m_rows;
};

class CQV_EBookSettingDlg : public qv::SettingScreen {
public:
    /// `address` tells how far the caller has read, and so whether starting over needs the user's consent.
    CQV_EBookSettingDlg(const EBOOK_SETTING& settings, DWORD address, HWND parent);
    const EBOOK_SETTING& Settings() const { return m_settings; }

private:
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    void DrawPreview(HDC dc);

    void OnDefValue();
    void OnOk();

    EBOOK_SETTING m_settings;
    const DWORD m_oldFontSizeId;
    const DWORD m_address;
    CQV_EBookSetting m_cEBookSetting;
};
