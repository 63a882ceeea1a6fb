// The lyrics of the playing track over the whole screen. It plays nothing: seeks and the play key go to
// the play screen, and the time comes from the background-play fields of the shared data.
#pragma once

#include "apppub/frame/dialog.h"
#include "audio/player/lyric/lrc_disp.h"
#include "core/frame/window.h"
#include "core/graphics/ddraw_hdc.h"

class CQV_AudioLrcDlg final : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_AudioLrcDlg";

    explicit CQV_AudioLrcDlg(HWND parent);

    /// The lyrics stay the play screen's.
    void SetLyricInfo(std::u16string_view fileName, const CQV_Lyric& lyric, HWND player, bool redraw);

private:
    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;
    void EraseBkgnd() override;

    [[nodiscard]] bool CreateBkgndHDC();
    [[nodiscard]] bool InitWindow();
    [[nodiscard]] bool InitLyricDisp();
    void ShowFileName();
    bool HandleKey(const MSG& msg);
    void OnPopMenu(LPARAM point);

    CQV_DDrawHDC m_BkgndHDC;
    CQV_Window m_Window;
    HWND m_hPlayerWnd = 0;
    CQV_LrcDisp m_LrcDisp;
    const CQV_Lyric* m_pLyric = nullptr;
    std::u16string m_fileName;
    bool m_iconBar = false;
};
