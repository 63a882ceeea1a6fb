// What the home screen looks like: the background that is composed once, the frame, and the order in
// which the parts are drawn over them.
#pragma once

#include "core/frame/window.h"
#include "core/graphics/ddraw_hdc.h"

class CQV_DsktpDlg;

namespace qv::desktop {

class Widget;

class View {
public:
    explicit View(CQV_DsktpDlg& desktop);

    /// Makes background, frame, menu, widget and express tool from the loaded layout.
    void Build();
    /// Undoes that.
    void Release();

    /// Draws the whole desktop on the screen, rebuilding first whatever was freed.
    void Draw();
    /// The same into a context of the screen's size.
    void DrawInto(HDC dc);
    /// False until the first drawing, and while its pictures are freed.
    bool IsDrawn() const { return m_drawn && m_BkgndHDC.IsValid(); }
    /// In front, with nothing moving: a drawing that nobody has asked for disturbs nothing.
    bool IsAtRest() const;
    /// Draws only while nothing covers the desktop.
    void DrawIfInFront();

    /// Composes the background anew and hands it to all parts.
    void CreateBkgndHDC(bool reloadWallpaper = false);
    /// Has the next drawing do that.
    void InvalidateBackground() { m_rebuildBkgnd = true; }
    HDC Background() const { return m_BkgndHDC.GetHdc(); }
    /// Makes the frame anew.
    [[nodiscard]] bool InitWindow();
    CQV_Window& Frame() { return m_Window; }

    /// Makes menu, widget and express tool anew for the current style.
    void ApplyStyle();
    /// Makes the chosen widget anew.
    void CreateWidget();

    void ChangeWallpaper(bool next);
    /// Gives memory to a program that has just started, as far as it is needed.
    void FreeMemory();

    // Handlers that other parts also call.
    void OnChangeLanguage();
    void OnTimeChanged(bool readClock);

private:
    void DrawPanels();
    void ShareBackground(HDC background);
    void SetFrameTexts();
    void CreateMainMenu();
    void UpdateDesktop(HDC dc);
    void Redraw(Widget& widget);

    void OnChangeBkgndPic(WPARAM reload, LPARAM lParam);
    void OnChangeBkgndMask(WPARAM wParam, LPARAM lParam);
    void OnChangeTextColor(WPARAM everywhere, LPARAM lParam);
    void OnLcdRotated(WPARAM wParam, LPARAM lParam);

    CQV_DsktpDlg& m_desktop;
    CQV_DDrawHDC m_BkgndHDC;
    CQV_Window m_Window;
    bool m_rebuildBkgnd = true;
    bool m_drawn = false;
};

} // namespace qv::desktop
