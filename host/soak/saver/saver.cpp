// Saves a setting, a bookmark, a note and an annotation over and over, each time as a new generation,
// through the code that the programs save with. "SoakSaver.exe save N" starts at generation N and never
// ends, and tells once the first generation is saved; "SoakSaver.exe once N" saves generation N of each kind
// once, and tells of each whether it was saved; "SoakSaver.exe check" reads them back and logs, for each, the
// generation that it holds whole:
//
//     soak settings 41
//     soak note -1        (there is none)
//     soak bookmark torn  (it is no generation's content)
//     soak pages 40 41    (what each page of the annotation holds)
#include "host/soak/saver/saver.h"

#include "apppub/pub/library.h"
#include "apppub/text/annotation_store.h"
#include "core/ini/ini.h"
#include "ebook/lib/ebook_mark.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>

namespace {

using namespace qv::soak;

/// Big enough that a cut often falls inside a save.
constexpr int kSettingKeys = 400;
constexpr int kNoteLines = 2000;
constexpr int kStrokePoints = 500;
constexpr int kBookmarkSlot = 0;
constexpr std::string_view kSection = "SOAK";

using Generation = long;

/// Where a kind is kept: the real place, or the scratch folder in which the check rebuilds a generation.
std::u16string In(bool scratch, std::u16string_view name)
{
    return std::u16string(scratch ? kScratchFolder : kFolder) + std::u16string(name);
}

// Settings are an INI file written anew each time.

bool SaveSettings(bool scratch, Generation generation)
{
    CQV_Ini ini;
    const std::u16string path = In(scratch, kSettingsName);
    if (!ini.Create(path))
        return false;
    for (int key = 0; key < kSettingKeys; ++key)
        ini.WriteNum(kSection, qv::Format("KEY_%d", key), generation);
    return ini.Save();
}

std::optional<Generation> SettingsGeneration()
{
    CQV_Ini ini;
    Generation generation = 0;
    if (!ini.Open(In(false, kSettingsName)) || !ini.ReadNumNoWarning(kSection, "KEY_0", generation))
        return std::nullopt;
    return generation;
}

// The bookmark is a slot of the folder's bookmark file, which must exist.

bool SaveBookmark(bool scratch, Generation generation)
{
    CQV_EBookMark mark;
    const auto word = static_cast<DWORD>(generation);
    mark.SetBookMark({word, word, word, word, word, word, 0, word});
    return mark.SaveBookMark(In(scratch, u""), kBookName, kBookmarkSlot);
}

std::optional<Generation> BookmarkGeneration()
{
    CQV_EBookMark mark;
    if (!mark.ReadBookMark(std::u16string(kFolder), kBookName, kBookmarkSlot))
        return std::nullopt;
    return mark.GetBookMark().address;
}

// A note is a text file, replaced whole as the editor does.

std::string NoteText(Generation generation)
{
    std::string text;
    for (int line = 0; line < kNoteLines; ++line)
        text += qv::Format("%ld note line %d\r\n", generation, line);
    return text;
}

bool SaveNote(bool scratch, Generation generation)
{
    return qv::ReplaceFile(In(scratch, kNoteName), NoteText(generation));
}

std::optional<Generation> NoteGeneration()
{
    const auto text = qv::ReadWholeText(In(false, kNoteName));
    Generation generation = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), generation).ec != std::errc{})
        return std::nullopt;
    return generation;
}

// The annotation is one stroke, drawn on one of two pages: the page that does not hold the newest
// generation is erased and drawn anew, so that the newest survives every moment of a save.

constexpr qv::text::PageKey kPages[] = {{.page = 0}, {.page = 1}};

tagQV_POSTILSTROKE Stroke(Generation generation)
{
    tagQV_POSTILSTROKE stroke{.width = static_cast<UINT>(generation % 8 + 1),
                              .color = static_cast<COLORREF>(generation)};
    for (int point = 0; point < kStrokePoints; ++point)
        stroke.points.push_back({point, static_cast<LONG>(generation % 480)});
    return stroke;
}

/// The generation that a page holds whole; nothing for an empty page, and "torn" for any other content or
/// for a page that cannot be read.
std::optional<Generation> PageGeneration(const qv::text::AnnotationStore& store, qv::text::PageKey page, bool& torn,
                                         bool* unreadable = nullptr)
{
    const auto stored = store.Stored(page);
    if (!stored && unreadable)
        *unreadable = true;
    torn = torn || !stored;
    const auto strokes = stored.value_or(qv::text::AnnotationStore::Strokes{});
    if (strokes.empty())
        return std::nullopt;
    const Generation generation = strokes.front().color;
    torn = torn || strokes.size() != 1 || strokes.front() != Stroke(generation);
    return generation;
}

/// The page to draw on next: the one that does not hold the newest generation; nothing while a page cannot be
/// read, since either may be the newest.
std::optional<std::size_t> OlderPage(const qv::text::AnnotationStore& store)
{
    bool torn = false, unreadable = false;
    const auto first = PageGeneration(store, kPages[0], torn, &unreadable);
    const auto second = PageGeneration(store, kPages[1], torn, &unreadable);
    if (unreadable)
        return std::nullopt;
    return first && (!second || *first > *second) ? 1 : 0;
}

bool SaveAnnotation(Generation generation)
{
    qv::text::AnnotationStore store;
    store.Open(In(false, kBookName));
    const auto older = OlderPage(store);
    if (!older)
        return false;
    const qv::text::PageKey page = kPages[*older];
    if (!store.Erase(page))
        return false;
    store.Add(page, Stroke(generation));
    return store.Save();
}

/// The newest generation on either page.
std::string AnnotationOutcome()
{
    qv::text::AnnotationStore store;
    store.Open(In(false, kBookName));
    bool torn = false;
    std::optional<Generation> newest;
    for (const qv::text::PageKey page : kPages)
        if (const auto generation = PageGeneration(store, page, torn))
            newest = std::max(newest.value_or(*generation), *generation);
    return torn ? "torn" : std::to_string(newest.value_or(-1));
}

/// The generation that each page holds, -1 where it holds none: the newest is never erased, so it must stay.
std::string PageGenerations()
{
    qv::text::AnnotationStore store;
    store.Open(In(false, kBookName));
    bool torn = false;
    std::string generations;
    for (const qv::text::PageKey page : kPages)
        generations +=
            qv::Format("%s%ld", generations.empty() ? "" : " ", PageGeneration(store, page, torn).value_or(-1));
    return generations;
}

[[noreturn]] void SaveForEver(Generation generation)
{
    OutputDebugString(std::string(kSavingBegins) + "\r\n");
    for (const Generation first = generation;; ++generation) {
        if (!SaveSettings(false, generation) || !SaveBookmark(false, generation) || !SaveNote(false, generation)
            || !SaveAnnotation(generation))
            OutputDebugString(qv::Format("soak cannot save generation %ld\r\n", generation));
        else if (generation == first)
            OutputDebugString(qv::Format("%s %ld\r\n", kFirstSaved, generation));
    }
}

/// Each kind once, each whether or not the one before it was saved, as a program saves what it keeps apart.
void SaveOnce(Generation generation)
{
    const std::pair<std::string_view, std::function<bool()>> kinds[] = {
        {"settings", [&] { return SaveSettings(false, generation); }},
        {"bookmark", [&] { return SaveBookmark(false, generation); }},
        {"note", [&] { return SaveNote(false, generation); }},
        {"annotation", [&] { return SaveAnnotation(generation); }},
    };
    std::string report;
    for (const auto& [kind, save] : kinds)
        report += qv::Format("soak %s %s %ld\r\n", save() ? "saved" : "cannot save", kind, generation);
    OutputDebugString(report + std::string(kSavedOnce) + "\r\n");
}

/// Whether the file holds what that generation saves, byte for byte. It holds none while it is missing, or
/// while it is still the empty store that the run began with.
std::string FileOutcome(std::u16string_view name, std::optional<Generation> generation,
                        const std::function<bool(bool, Generation)>& save, bool beginsEmpty = false)
{
    const auto content = qv::ReadWholeFile(In(false, name));
    if (!content || (beginsEmpty && content->empty()))
        return "-1";
    if (!generation || !save(true, *generation))
        return "torn";
    return content == qv::ReadWholeFile(In(true, name)) ? std::to_string(*generation) : "torn";
}

void Check()
{
    const std::pair<std::string_view, std::string> outcomes[] = {
        {"settings", FileOutcome(kSettingsName, SettingsGeneration(), SaveSettings)},
        {"bookmark", FileOutcome(CQV_EBookMark::kFileName, BookmarkGeneration(), SaveBookmark, true)},
        {"note", FileOutcome(kNoteName, NoteGeneration(), SaveNote)},
        {"annotation", AnnotationOutcome()},
        {"pages", PageGenerations()},
    };
    std::string report;
    for (const auto& [kind, outcome] : outcomes)
        report += qv::Format("soak %s %s\r\n", kind, outcome);
    OutputDebugString(report + "soak checked\r\n");
}

} // namespace

int main()
{
    const qv::AppPubLibrary library;
    if (!library)
        return EXIT_FAILURE;
    const std::string command = qv::ToUtf8(GetCommandLine());
    if (command == "check")
        Check();
    else if (command.starts_with("once "))
        SaveOnce(std::stol(command.substr(command.find(' ') + 1)));
    else if (command.starts_with("save "))
        SaveForEver(std::stol(command.substr(command.find(' ') + 1)));
    else
        return EXIT_FAILURE;
}
