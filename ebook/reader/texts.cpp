/*
 * Looks up texts in the reader's and the public language files and shows them in message boxes.
 * The reader's questions and the public notices differ in the file their key is looked up in, so a
 * key must exist in the file its function reads.
 */
#include "ebook/reader/texts.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/pub.h"
#include "core/frame/msg_box.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/messages.h"
#include "platform/window/dialog.h"

namespace qv::ebook {

std::u16string ReaderText(std::string_view section, std::string_view key)
{
    return g_EBookLangIni.ReadText(section, key);
}

std::u16string PublicText(std::string_view section, std::string_view key)
{
    return g_pPubLangIni->ReadText(section, key);
}

std::u16string ModeText(std::string_view key)
{
    return ReaderText(g_NotebookMode ? "NOTEBOOK" : "EBOOK", key);
}

bool Ask(std::string_view key)
{
    // Any answer but yes counts as no, including a box closed without a choice.
    return CQV_MsgBoxDlg::MessageBox(ReaderText("MESSAGE", key), MSGBOX_YES_NO | MSGBOX_ICON_QUESTION) == IDYES;
}

void Tell(std::string_view key)
{
    CQV_MsgBoxDlg::MessageBox(PublicText("MESSAGE", key));
}

void Note(HWND window, std::u16string_view text)
{
    // Reading goes on under it: the next key or page takes it away as well.
    CQV_MsgBoxDlg::MessageBoxEx(window, text);
    // A second note within the time sets the same timer again, so its own full time counts.
    SetTimer(window, kNoteTimer, kNoteShownMs);
}

void TellEpubError(LPARAM code)
{
    // Damaged and oversized books have texts of the reader's own, while a full disk and a removed
    // storage use the public ones.
    if (code == EPUB_ERROR_DAMAGED)
        CQV_MsgBoxDlg::MessageBox(ReaderText("MESSAGE", "EPUB_ERROR"));
    else if (code == EPUB_ERROR_DISK_FULL)
        Tell("DISK_FULL");
    else if (code == EPUB_ERROR_TOO_LARGE)
        CQV_MsgBoxDlg::MessageBox(ReaderText("MESSAGE", "EPUB_FILE_TOO_LARGE"));
    else if (code == EPUB_ERROR_STORAGE_GONE)
        Tell("EXT_STORAGE_DETACH");
}

} // namespace qv::ebook
