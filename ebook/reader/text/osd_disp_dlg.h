// The text screen in its full-screen style: the frame and a row of buttons appear over the page on demand.
#pragma once

#include "ebook/reader/console.h"
#include "ebook/reader/text/reading_dlg.h"

class CQV_EBookOsdDispDlg : public qv::ebook::ReadingDlg {
public:
    CQV_EBookOsdDispDlg(const qv::ebook::TextSource& source, HWND parent);

private:
    [[nodiscard]] bool InitControls() override;
    [[nodiscard]] bool InitWindow() override;
    [[nodiscard]] bool InitTextDisp() override;
    void InitConsole();
    void EraseBkgnd() override;
    void Draw(HDC dc) override { m_EBookDisp.Text().Update(dc); }
    void DrawPageNumber() override;
    void MakeWay() override { m_console.Hide(); }
    void BeforeRotation() override { m_console.UnInit(); }
    void AfterRotation() override { InitConsole(); }
    void OnPubDlg(WPARAM param, LPARAM dialogId) override;
    bool Route(MSG& msg) override { return HandleMessage(msg); }
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnTap(POINT point);

    qv::ebook::Console m_console;
};
