/*
 * Looks a text up first among the lines kept in one file on the device, and then in a table of
 * factory values, so a written value hides the factory one. A write rebuilds the whole file and
 * hands it to ReplaceFile. Nothing is cached: each read and each write goes through WrittenLines
 * and reads the file anew.
 */
#include "platform/storage/registry.h"

#include "platform/storage/file.h"
#include "platform/text/case.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace qv {
namespace {

/// Holds what has been written, as lines of "key\name=text".
constexpr std::u16string_view kRegistryFile = u"\\Windows\\Registry.txt";

struct Value {
    std::u16string_view key;
    std::u16string_view name;
    std::u16string_view text;
};

constexpr Value kFactoryValues[] = {
    {kFlashDiskProfileKey, kProfileFolderValue, u"NandFlash"},
    {kMemoryCardProfileKey, kProfileFolderValue, u"Storage Card"},
    {kUsbDiskProfileKey, kProfileFolderValue, u"USB Disk"},
    {kTouchKey, kCalibrationDataValue, u"400,240 160,96 160,384 640,384 640,96"},
};

std::u16string LineStart(std::u16string_view key, std::u16string_view name)
{
    // The closing "=" is part of what is compared, so looking for "Folder" does not find a line
    // that starts with "Folder2=".
    return Format(u"%s\\%s=", key, name);
}

std::vector<std::u16string> WrittenLines()
{
    const std::u16string content = FromUtf8(ReadWholeText(kRegistryFile).value_or(""));
    std::vector<std::u16string> lines;
    // The end is capped at the size, so a last line without a line break still counts. "a\nb\n"
    // gives "a" and "b", with no empty line after them.
    for (std::size_t start = 0, end; start < content.size(); start = end + 1) {
        end = std::min(content.find(u'\n', start), content.size());
        lines.push_back(content.substr(start, end - start));
    }
    return lines;
}

} // namespace

std::optional<std::u16string> ReadRegistry(std::u16string_view key, std::u16string_view name)
{
    const std::u16string start = LineStart(key, name);
    for (const std::u16string& line : WrittenLines()) {
        if (StartsWithNoCase(line, start))
            return line.substr(start.size());
    }
    for (const Value& value : kFactoryValues) {
        if (EqualsNoCase(value.key, key) && EqualsNoCase(value.name, name))
            return std::u16string(value.text);
    }
    return platform::Fail<std::optional<std::u16string>>(ERROR_FILE_NOT_FOUND);
}

bool WriteRegistry(std::u16string_view key, std::u16string_view name, std::u16string_view text)
{
    const std::u16string start = LineStart(key, name);
    std::u16string content = start + std::u16string(text);
    // A line break in the key, the name or the text would come back as two lines, so it is refused
    // before the file is touched.
    if (content.find(u'\n') != content.npos)
        return platform::Fail(ERROR_INVALID_PARAMETER);
    for (const std::u16string& line : WrittenLines()) {
        if (!StartsWithNoCase(line, start))
            content += u'\n' + line;
    }
    return ReplaceFile(kRegistryFile, ToUtf8(content + u'\n'));
}

} // namespace qv
