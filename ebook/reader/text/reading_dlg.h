// What both styles of the text screen do: they lay the paper, turn with the device, and pass the reader's
// commands to the engine.
#pragma once

#include "apppub/frame/dialog.h"
#include "core/graphics/ddraw_hdc.h"
#include "ebook/reader/text/ebook_disp.h"

namespace qv::ebook {

class ReadingDlg : public Dialog {
public:
    ~ReadingDlg() override;

    ReadingResult Result() const { return m_EBookDisp.Result(); }

protected:
    ReadingDlg(std::string_view name, std::u16string_view title, const TextSource& source, HWND parent);

    [[nodiscard]] virtual bool InitWindow() = 0;
    [[nodiscard]] virtual bool InitTextDisp() = 0;
    virtual void DrawPageNumber() = 0;
    /// Another window is about to cover this one.
    virtual void MakeWay() {}
    /// The display is about to turn, and has turned.
    virtual void BeforeRotation() {}
    virtual void AfterRotation() {}
    virtual void OnPubDlg(WPARAM param, LPARAM dialogId) { CQV_Pub::PopPubDlg(m_hWnd, param, dialogId); }
    virtual void OnTextNotify(WPARAM code);

    bool IsTurned() const;
    void TurnPage(int direction);

    RECT Placement() const override;
    bool OnInitDialog() override;
    [[nodiscard]] bool InitControls() override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;

    CQV_DDrawHDC m_bkgndDC;
    CQV_EBookDisp m_EBookDisp;

private:
    void BindCommands();
    [[nodiscard]] bool CreateBkgndHDC();
    [[nodiscard]] bool InitScreen();
    void Rotate(DWORD orientation);
    void OnSetting();

    /// The user's orientation, while a TV has another.
    std::optional<DWORD> m_savedOrientation;
};

} // namespace qv::ebook
