#include "apppub/dialogs/file_chooser.h"

#include "apppub/dialogs/sound_preview.h"
#include "core/util/file_name.h"

namespace qv {
namespace {

constexpr UINT WM_CHOOSER_LIST = 1265;
static_assert(WM_CHOOSER_LIST == 1265); // OnListMessage
constexpr UINT WM_CHOOSER_PREVIEW = 1266;
static_assert(WM_CHOOSER_PREVIEW == 1266); // PreviewFocusedFile
constexpr LPARAM kChosen = 1;

} // namespace

FileChooser::FileChooser(const DialogTraits& traits, std::u16string& path, HWND parent)
    : ListDialog(traits, parent), m_path(path)
{
    On(WM_CHOOSER_LIST, &FileChooser::OnListMessage);
    On(WM_CHOOSER_PREVIEW, &FileChooser::PreviewFocusedFile);
}

FileChooser::~FileChooser() = default;

std::optional<std::u16string> FileChooser::TakeName(std::u16string& path)
{
    if (path.ends_with(u'/'))
        path.back() = CQV_FileName::kSeparator;
    std::u16string folder = CQV_FileName::GetDirFromPath(path);
    if (folder.empty())
        return std::nullopt;
    return CQV_FileName::GetFileNameFromPath(std::exchange(path, std::move(folder)));
}

bool FileChooser::CreateFileList(int itemHeight)
{
    return CreateList(WM_CHOOSER_LIST, LISTCTRL_ICON_LEFT | LISTCTRL_SCRBAR_ALWAYS, itemHeight);
}

void FileChooser::LoadFiles(std::u16string_view pattern, FILE_TYPE type, FILE_SORT_TYPE sort, bool withFolders)
{
    // A folder whose search failed says so where its entries would stand, so that it is not taken for an empty
    // one.
    if (m_files.Load(pattern, type, sort, withFolders) || GetLastError() == ERROR_NO_MORE_FILES) {
        m_ListCtrl.SetEmptyText(g_pPubLangIni->ReadText("MESSAGE", "FOLDER_EMPTY"),
                                g_pPubLangIni->ReadText("MESSAGE", "FOLDER_EMPTY_HOW"));
    } else {
        m_ListCtrl.SetEmptyText(g_pPubLangIni->ReadText("MESSAGE", "FOLDER_UNREADABLE"),
                                g_pPubLangIni->ReadText("MESSAGE", "FOLDER_UNREADABLE_HOW"));
    }
}

bool FileChooser::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    return CQV_FileManage::DrawFileItemSingleCol(surface, item, m_files);
}

void FileChooser::StartPreviews(std::u16string_view pattern)
{
    m_preview = std::make_unique<SoundPreview>(m_hWnd, pattern);
    PostMessage(WM_CHOOSER_PREVIEW);
}

void FileChooser::PreviewFocusedFile()
{
    if (m_preview)
        m_preview->Play(m_files.GetFullPathByID(m_ListCtrl.GetFocItemID()));
}

void FileChooser::OnListMessage(WPARAM code)
{
    if (code == CTL_NOTIFY_CHANGED)
        PreviewFocusedFile();
    else if (code == CTL_NOTIFY_CLICK && m_ListCtrl.HasFocItem())
        OnItemChosen(m_ListCtrl.GetFocItemID());
}

void FileChooser::Choose(std::u16string path)
{
    m_path = std::move(path);
    PostMessage(WM_PUB_CLOSE_WND, 0, kChosen);
}

void FileChooser::OnCloseWnd(LPARAM chosen)
{
    m_preview.reset();
    EndDialog(chosen >= kChosen ? IDOK : IDCANCEL);
}

} // namespace qv
