// One entry of the dictionary on the whole screen, with buttons for the words before and after it.
#pragma once

#include "apppub/dictionary/edict.h"
#include "apppub/frame/screen.h"
#include "apppub/text/text_disp.h"

class CQV_DictExpDlg : public qv::Screen {
public:
    /// What the entries give, in place of IDOK, when there is no dictionary to show.
    static constexpr int kNoDictionary = -1;

    /// Lets the user choose a dictionary, and shows that word of it or the nearest.
    static int DictExpByWord(std::u16string_view word, HWND parent = 0);
    static int DictExpByID(const CQV_EDict* dict, DWORD number, HWND parent = 0);
    /// The menu of dictionaries.
    static std::optional<EDICT_TYPE> SelectDict(HWND parent = 0);

    /// With CQV_EDict::kNoWord it says so and closes.
    CQV_DictExpDlg(const CQV_EDict& dict, DWORD number, HWND parent = 0);

private:
    UINT FrameType() const override { return WINDOW_ICONBAR; }
    bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;

    void AddWordButtons();
    bool InitTextDisp();
    void GetDictExpText();
    void UpdateTextByIdx(DWORD number);
    void OnWordNotFound();

    const CQV_EDict& m_dict;
    DWORD m_number;
    CQV_TextDisp m_TextDisp;
};
