/*
 * Reads install descriptors and carries out the edits they order on another INI file. The getters
 * take their values from the BRIEF section, and folder paths pass through the macro expansion on
 * the way out. IniWriteParser builds one Instruction for each number, which gathers its parts from
 * four lists under that number and then changes the target. Edits to number lists are made on a
 * copy and written back only when they succeed as a whole.
 */
#include "core/ini/app_install.h"

#include "core/state/core_param.h"
#include "core/util/file_name.h"
#include "platform/text/format.h"

namespace {

using Numbers = std::vector<std::int64_t>;
using WriteKind = CQV_AppInstall::WriteKind;

constexpr std::u16string_view kResInstDirMacro = u"$(RES_INSTALL_DIR)";
constexpr WORD kAnyScreenSize = 9999;
constexpr std::size_t kNameSize = 32;

qv::IniSection Brief(const CQV_IniW& index)
{
    return index.Section("BRIEF").Optional();
}

// A path that does not start with '$', or any path while no callback is set, comes back unchanged.
std::u16string ExpandSystemMacro(std::u16string_view path)
{
    const auto& expand = Core_GetCallbacks().pfnReplaceDirMacroDef;
    return path.starts_with(u'$') && expand ? expand(path) : std::u16string(path);
}

// Drops a doubled separator but never adds a missing one; that is up to the caller, as in
// GetResInstPath.
std::u16string Join(std::u16string_view dir, std::u16string_view rest)
{
    if (CQV_FileName::IsDir(dir) && rest.starts_with(CQV_FileName::kSeparator))
        rest.remove_prefix(1);
    return std::u16string(dir).append(rest);
}

// May return false with part of the edits already made, so the caller must then discard the list.
bool EditList(WriteKind kind, Numbers& list, const Numbers& values)
{
    const bool inPairs = kind == WriteKind::ReplaceValues || kind == WriteKind::SetElements;
    if (values.empty() || (inPairs && values.size() % 2 != 0))
        return false;

    for (std::size_t i = 0; i < values.size(); i += inPairs ? 2 : 1) {
        const std::int64_t value = values[i];
        switch (kind) {
        case WriteKind::AppendMissing:
            // Looks at the list as it grows, so a value given twice is added once: {1} with 2, 2
            // becomes {1, 2}.
            if (std::ranges::count(list, value) != 0)
                break;
            [[fallthrough]];
        case WriteKind::Append:
            list.push_back(value);
            break;
        case WriteKind::Prepend:
            // Inserting at `i` keeps the order of the values: {5} with 1, 2 becomes {1, 2, 5}.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), value);
            break;
        case WriteKind::Remove:
            std::erase(list, value);
            break;
        case WriteKind::ReplaceValues:
            // The pairs work one after the other on the whole list, so 1 to 2 followed by 2 to 3
            // turns a 1 into a 3.
            std::ranges::replace(list, value, values[i + 1]);
            break;
        case WriteKind::SetElements:
            if (value < 0 || value >= std::ssize(list))
                return false;
            list[static_cast<std::size_t>(value)] = values[i + 1];
            break;
        default:
            return false;
        }
    }
    return true;
}

/// One numbered entry of the descriptor's four lists.
class Instruction {
public:
    Instruction(const CQV_IniW& index, int number) : m_values(index.Section("INI_VALUE_LIST").Optional())
    {
        m_number = qv::Format("%d", number);
        index.Section("INI_INDEX_LIST").Optional().Read(m_number, m_section);
        index.Section("INI_CAP_LIST").Optional().Read(m_number, m_key);
        // A number that is not filled in stays 0: replace text, no count, carry on after a
        // failure.
        std::array<int, 3> type{};
        index.Section("INI_WRITE_TYPE").Optional().Read(m_number, type);
        m_kind = static_cast<WriteKind>(type[0]);
        m_counted = type[1] != 0;
        m_stopsOnFailure = type[2] != 0;
    }

    /// False when the following instructions must not run.
    bool Run(qv::IniFile& target) const
    {
        // An entry without a section or key is skipped and counts as done.
        return m_section.empty() || m_key.empty() || Write(target) || !m_stopsOnFailure;
    }

private:
    bool Write(qv::IniFile& target) const
    {
        // Only WriteText may create a key; for the other kinds a missing one is a failure.
        if (m_kind != WriteKind::WriteText && !target.Section(m_section).Has(m_key))
            return false;
        if (m_kind < WriteKind::Append || m_kind > WriteKind::SetElements)
            return target.WriteText(m_section, m_key, m_values.Text(m_number));

        Numbers list = target.Section(m_section).Numbers(m_key);
        // The count comes off before the edit, so that it is neither searched nor replaced and
        // positions start at the first real value.
        if (m_counted && !list.empty()) {
            const auto counted = qv::ListValues(list);
            list = Numbers(counted.begin(), counted.end());
        }
        if (!EditList(m_kind, list, m_values.Numbers(m_number)))
            return false;
        // Counted anew from the result: {2, 7, 8} with 9 appended is edited as {7, 8, 9} and
        // written as {3, 7, 8, 9}. A counted list that loses all its values is written as a single
        // 0.
        if (m_counted)
            list.insert(list.begin(), std::ssize(list));
        return list.empty() ? target.WriteText(m_section, m_key, "") : target.WriteNumArray(m_section, m_key, list);
    }

    qv::IniSection m_values;
    std::string m_number;
    qv::FixedString<kNameSize, char> m_section;
    qv::FixedString<kNameSize, char> m_key;
    WriteKind m_kind;
    bool m_counted;
    bool m_stopsOnFailure;
};

} // namespace

void CQV_AppInstall::GetScreenSize(const CQV_IniW& index, Range<WORD>& x, Range<WORD>& y)
{
    for (const auto& [key, range] : {std::pair{"SCREEN_X", &x}, std::pair{"SCREEN_Y", &y}}) {
        *range = {};
        // The range was cleared first, so nothing the caller had in it can pass for a limit.
        Brief(index).Read(key, *range);
        if (range->back() == 0)
            range->back() = kAnyScreenSize;
    }
}

void CQV_AppInstall::GetVersion(const CQV_IniW& index, Range<DWORD>& core, Range<DWORD>& pub)
{
    core = pub = {};
    Brief(index).Read("CORE_VERSION", core);
    Brief(index).Read("PUB_VERSION", pub);
}

void CQV_AppInstall::GetNewVersion(const CQV_IniW& index, std::array<DWORD, 2>& versions)
{
    versions = {};
    Brief(index).Read("NEW_VERSION", versions);
}

std::u16string CQV_AppInstall::GetResInstDir(const CQV_IniW& index)
{
    return ExpandSystemMacro(Brief(index).Text("RES_INSTALL_DIR"));
}

std::u16string CQV_AppInstall::GetResInstPath(std::u16string_view name)
{
    CQV_IniW index;
    if (!index.Open(CQV_FileName::GetModulePath(u"Index.ini")))
        return {};
    std::u16string dir = GetResInstDir(index);
    // Checked before the separator is added, which would turn a missing folder into the root.
    if (dir.empty())
        return {};
    if (!CQV_FileName::IsDir(dir))
        dir += CQV_FileName::kSeparator;
    const std::u16string path = Join(dir, name);
    // MAX_PATH includes the terminating null, so a path of exactly that length is already too
    // long.
    return path.size() < MAX_PATH ? path : std::u16string();
}

std::u16string CQV_AppInstall::ReplaceDestDirMacroDef(std::u16string_view path, std::u16string_view resInstDir)
{
    // Tested first, because this macro also starts with '$' and would otherwise go to the system's
    // expansion.
    if (path.starts_with(kResInstDirMacro))
        return Join(resInstDir, path.substr(kResInstDirMacro.size()));
    return ExpandSystemMacro(path);
}

std::u16string CQV_AppInstall::GetMessageW(const CQV_IniW& index, std::string_view language, std::string_view key)
{
    const std::u16string text = index.Section(language).Optional().Text(key);
    // A key that is present but empty falls back to the default as well.
    return text.empty() ? index.Section("LANG_DEFAULT").Optional().Text(key) : text;
}

// Runs from `first` to `last` inclusive, and later entries see what earlier ones wrote. Stopping
// undoes nothing: the writes made so far stay in the target. An empty range succeeds.
bool CQV_AppInstall::IniWriteParser(const CQV_IniW& index, qv::IniFile& target, int first, int last)
{
    for (int number = first; number <= last; ++number) {
        if (!Instruction(index, number).Run(target))
            return false;
    }
    return true;
}
