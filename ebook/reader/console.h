// The frame and a row of buttons, drawn into an overlay that shows over a full-screen page on demand
// and hides itself after a pause. Its screen offers it each message in two steps:
//
//     console.HandleFrameAndKeys(msg) || console.HandleButtons(msg) || page.PreTranslateMessage(msg)
//         || console.HideOnTapOutside(msg)
#pragma once

#include "core/controls/container.h"
#include "core/graphics/dd_overlay.h"
#include "core/graphics/ibitmap.h"
#include "core/util/countdown.h"
#include "ebook/reader/ebook_ui.h"

#include <functional>
#include <memory>

class CQV_Window;

namespace qv::ebook {

class Console {
public:
    /// A PDF document has buttons of its own, of which the page buttons repeat.
    enum class Book { Text, Pdf };

    Console(CQV_Window& frame, Book book) : m_frame(frame), m_book(book) {}
    ~Console() { m_container.RemoveAllControls(); }

    /// Makes the overlay, empty and hidden. Without one the console never shows.
    [[nodiscard]] bool InitConsoleOSD(HWND window, bool turned);
    /// Makes the buttons, with those for bookmarks disabled. A layout without a console is no failure.
    [[nodiscard]] bool InitContainer(std::string_view className);
    /// Draws the frame and the buttons, which from then on keep themselves up to date in the overlay.
    void Draw();
    void UnInit() { m_overlay.UnInit(); }

    bool IsValid() const { return m_overlay.IsValid(); }
    bool IsShown() const { return m_overlay.IsShown(); }
    void Show();
    void Hide();
    /// While a pop-up holds the keys no button shows the focus; the one that had it gets it back afterwards.
    void PutFocusAside();
    void BringFocusBack();
    /// Called whenever the console is about to go, also by itself.
    void SetHideHandler(std::function<void()> handler) { m_onHide = std::move(handler); }

    /// One tick of kUpdateTimer: scrolls the title and, if it may, counts down to hiding.
    void Tick(bool mayHide = true);
    void RestartCountdown();

    /// The frame's buttons, the keys that move over the console, and the volume, play, menu and exit keys.
    bool HandleFrameAndKeys(MSG& msg);
    bool HandleButtons(MSG& msg);
    bool HideOnTapOutside(const MSG& msg);

    void EnableBookmarks(bool enable);
    /// Pauses or resumes the music, and shows that on its button.
    void ToggleBackgroundPlay();

    /// Has a further control draw into the overlay.
    void Lend(Control& control);
    CQV_DDOVERLAY& Overlay() { return m_overlay; }
    const EBOOK_UI::Console& Layout() const { return m_turned ? g_EBookUI.CONSOLE_V : g_EBookUI.CONSOLE; }
    /// Of the overlay, on the screen.
    POINT Position() const;
    /// How many items a menu may show above the buttons.
    int MenuLines() const;
    bool HasButton(CONSOLE_BTN row) const { return m_buttons[row] != nullptr; }

private:
    void AddButton(CONSOLE_BTN row);
    void ShowMusicState(bool redraw);
    bool HandleKey(const MSG& msg);
    void OnMenuKey();
    MSG InOverlay(MSG msg) const;

    CQV_Window& m_frame;
    const Book m_book;
    HWND m_window = 0;
    bool m_turned = false;
    CQV_DDOVERLAY m_overlay;
    CQV_IBitmap m_background;
    CQV_Container m_container;
    std::array<std::unique_ptr<CQV_Button>, CONSOLE_BTN_NUM> m_buttons;
    int m_savedFocus = 0;
    bool m_focusAside = false;
    qv::Countdown m_countdown;
    std::function<void()> m_onHide;
};

} // namespace qv::ebook
