// The text screen in its normal style: the page lies below the title bar and the icon bar.
#pragma once

#include "ebook/reader/text/reading_dlg.h"

class CQV_EBookDispDlg : public qv::ebook::ReadingDlg {
public:
    CQV_EBookDispDlg(const qv::ebook::TextSource& source, HWND parent);

private:
    [[nodiscard]] bool InitWindow() override;
    [[nodiscard]] bool InitTextDisp() override;
    void Draw(HDC dc) override;
    void DrawPageNumber() override;
    bool Route(MSG& msg) override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnTap(POINT point);
};
