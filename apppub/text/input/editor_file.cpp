// Editing a text file: it is read whole, and written back in the encoding that it had.
#include "apppub/text/input/editor_dlg.h"

#include "core/state/core_param.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/storage/file.h"
#include "platform/text/code_page.h"

namespace {

struct TextFile {
    std::u16string text;
    UINT encoding = TXTDSP_CODE_UTF8;
};

UINT CodePageOf(UINT encoding)
{
    return encoding == TXTDSP_CODE_UTF8 ? CP_UTF8 : Core_GetDefCodePage();
}

EDITOR_FILE_RESULT EditorReadFile(std::u16string_view path, TextFile& file)
{
    constexpr std::size_t kMostBytesPerCharacter = 3;
    const std::size_t limit = g_PubUI.EDITOR.EDIT_MAX_LEN;
    const auto bytes = qv::ReadWholeText(path, kMostBytesPerCharacter * (limit + 1));
    if (!bytes)
        return GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? EDITOR_FILE_TOO_LARGE : EDITOR_FILE_FAILED;

    // All that is left of an emptied UTF-16 file is too short for the display to judge.
    if (*bytes == "\xFF\xFE") {
        file.encoding = TXTDSP_CODE_UNICODE;
        return EDITOR_FILE_DONE;
    }
    DWORD markLength = 0;
    file.encoding = CQV_TextDisp::GetTextCodeType(*bytes, markLength);
    const std::string_view body = std::string_view(*bytes).substr(markLength);
    if (file.encoding == TXTDSP_CODE_UNICODE) {
        file.text = qv::ByteReader(qv::AsBytes(body)).Wide(body.size() / sizeof(WCHAR));
        return file.text.size() < limit ? EDITOR_FILE_DONE : EDITOR_FILE_TOO_LARGE;
    }

    file.text = MultiByteToWideChar(CodePageOf(file.encoding), body);
    if (file.text.size() + 1 >= limit)
        return EDITOR_FILE_TOO_LARGE;
    // What could not be read would be lost by saving.
    if (WideCharToMultiByte(CodePageOf(file.encoding), file.text) != body) {
        qv::Log("CQV_EditorDlg::MultiByteToWideChar return Error!\r\n");
        return EDITOR_FILE_FAILED;
    }
    return EDITOR_FILE_DONE;
}

bool EditorSaveFile(std::u16string_view path, const TextFile& file)
{
    const std::u16string marked = file.encoding == TXTDSP_CODE_ANSI ? file.text : u'\uFEFF' + file.text;
    if (file.encoding == TXTDSP_CODE_UNICODE)
        return qv::ReplaceFile(path, qv::ByteWriter().Wide(marked).Data());
    return qv::ReplaceFile(path, WideCharToMultiByte(CodePageOf(file.encoding), marked));
}

} // namespace

EDITOR_FILE_RESULT CQV_EditorDlg::EditorFile(std::u16string_view path, HWND parent)
{
    TextFile file;
    if (const EDITOR_FILE_RESULT read = EditorReadFile(path, file); read != EDITOR_FILE_DONE)
        return read;

    // A text that is saved must be short enough to open again, in any encoding: one character fewer than the
    // buffer of the longest file, which keeps room for the terminator as well.
    const std::size_t maxLength = std::max<DWORD>(g_PubUI.EDITOR.EDIT_MAX_LEN, 2) - 1;
    bool saveFailed = false;
    CQV_EditorDlg dialog({CQV_FileName::GetFileNameFromPath(path), &file.text, maxLength}, EDITOR_MODE_FILE, parent,
                         [&] {
                             saveFailed = !EditorSaveFile(path, file);
                             return !saveFailed;
                         });
    // Left after a save that failed, the file still holds what it held before: the edit was lost.
    return dialog.DoModal() != IDOK && saveFailed ? EDITOR_FILE_FAILED : EDITOR_FILE_DONE;
}
