// The main dialog of a program on the skeleton, and the head that the layouts of such programs share.
#pragma once

#include "apppub/frame/screen.h"
#include "skeleton/program.h"

/// Two more values of DLG_BKGND_STYLE: the first image of the resource library, and the tool box's panel.
inline constexpr UINT DLG_BKGND_APP_IMAGE = 6;
inline constexpr UINT DLG_BKGND_TOOLBOX = 7;

struct PROGRAM_UI {
    QV_SIZE BKGND_MARGIN;
    /// The screen below the frame, less the margin.
    RECT CLIENT_RECT;
    BYTE DLG_BKGND_STYLE = DLG_BKGND_NONE;

    void ReadHead(const qv::IniSection& section);
    /// The file counts from the client rectangle; the result counts from the window.
    RECT ReadRect(const qv::IniSection& section, std::string_view key) const;
    POINT ReadPos(const qv::IniSection& section, std::string_view key) const;
};

namespace qv {

/// The id of a program's main dialog on the stack of dialogs; its further dialogs count on from there.
inline constexpr WORD kMainDialogId = 102;
/// Each dialog numbers its own messages from here.
inline constexpr UINT kFirstDialogMessage = 32869;
static_assert(kFirstDialogMessage == 0x8065);

/// Ends a main dialog's OnInitDialog, so that it does not draw into the desktop's launch animation.
void WaitForDesktopAnimation();

/// One colour for every state.
inline void SetTextStyle(PushControl& control, QV_TXT_PARAM style)
{
    control.SetTextColor(style.color);
    control.SetTextFontSize(style.fontSize);
}

class MainDialog : public Screen {
protected:
    struct Look {
        const PROGRAM_UI& layout;
        /// Its APP_NAME in the program's language file is the title.
        std::string_view section;
        /// The alpha bitmap for DLG_BKGND_APP_BITMAP.
        std::u16string_view bitmap;
    };

    MainDialog(const DialogTraits& traits, const Look& look, std::string_view logTag = QV_LOG_TAG)
        : Screen(traits, 0, logTag), m_look(look)
    {
    }

    /// A text of the program's own section.
    std::u16string Text(std::string_view key) const { return g_AppLangIni.ReadText(m_look.section, key); }

    /// Takes a DLG_BKGND_STYLE, and the alpha bitmap for DLG_BKGND_APP_BITMAP.
    void DrawPanel(const RECT& rect, UINT style, std::u16string_view bitmap);

    bool OnInitDialog() override;
    /// A program that has fixed decorations draws them after this.
    void DrawBackground() override;
    /// The exit key closes the program, unless HandleMessage takes it.
    bool Route(MSG& msg) override;

private:
    Look m_look;
};

} // namespace qv
