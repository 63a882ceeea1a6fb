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

    /// On the caller's dictionary, or with null on the one that InitDict opens. With CQV_EDict::kNoWord it
    /// says so and closes.
    CQV_DictExpDlg(const CQV_EDict* dict, DWORD number, HWND parent = 0);

    /// Opens a dictionary of the dialog's own, unless it has one of that kind.
    [[nodiscard]] bool InitDict(EDICT_TYPE type);
    /// Closes its own dictionary, and lets go of the caller's.
    void SafeReleaseDict();
    const CQV_EDict& GetDict() const { return m_borrowedDict ? *m_borrowedDict : m_ownDict; }
    /// The word to open with.
    void SetWordIdx(DWORD number) { m_number = number; }

    /// Gives the open dialog an entry, which UpdateText then draws.
    void SetTextParam(std::u16string_view word, const EDICT_EXPLANATION& explanation);
    void UpdateText(HDC dc = nullptr) { m_TextDisp.Update(dc); }

private:
    UINT FrameType() const override { return WINDOW_ICONBAR; }
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override { UpdateText(dc); }
    bool HandleMessage(MSG& msg) override;

    void AddWordButtons();
    [[nodiscard]] bool InitTextDisp();
    void GetDictExpText();
    void UpdateTextByIdx(DWORD number);
    void OnWordNotFound();

    const CQV_EDict* m_borrowedDict;
    CQV_EDict m_ownDict;
    DWORD m_number;
    CQV_TextDisp m_TextDisp;
};
