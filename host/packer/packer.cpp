/*
 * Builds packages and firmware images from files on the host, and reads them back to list or check
 * them. Making a package gathers and checks the folder first, then streams records through a
 * Writer into a draft that becomes the output once complete. Listing and checking load the whole
 * file and choose between the two formats by its name. Any problem is thrown as an exception with
 * a readable message, so a function that returns has succeeded.
 */
#include "host/packer/packer.h"

#include "package/check_code.h"
#include "package/reader.h"
#include "package/writer.h"
#include "platform/scope_exit.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace qv::packer {
namespace {

namespace fs = std::filesystem;
using namespace package;

// The one way in which this code fails. Because it throws, a refusal in the middle of writing
// still unwinds through WriteFile, which removes its draft.
template <typename... Arguments>
[[noreturn]] void Refuse(std::string_view format, const Arguments&... arguments)
{
    throw std::runtime_error(Format(format, arguments...));
}

Bytes ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // Opening a folder as a stream can succeed on some systems, so the kind of the file is tested
    // too.
    if (!file || !fs::is_regular_file(path))
        Refuse("cannot open %s", path.string());
    Bytes bytes(fs::file_size(path));
    // The read also fails when the file has become shorter since its size was taken. An empty file
    // gives empty bytes, which callers must refuse if they need content.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes)))
        Refuse("cannot read %s", path.string());
    return bytes;
}

/// The file appears only when all of it has been written.
void WriteFile(const std::string& path, const std::function<void(const Writer::Sink&)>& produce)
{
    // The draft lies beside the output, so the final rename stays within one file system.
    const fs::path draft = path + ".part";
    // Declared before the stream, so it runs after the stream has closed, on success and on
    // failure. After a successful rename there is nothing left to remove, and the error is
    // ignored.
    const ScopeExit removeDraft([&] {
        std::error_code ignored;
        fs::remove(draft, ignored);
    });
    std::ofstream file(draft, std::ios::binary);
    produce([&](ByteSpan bytes) { file.write(AsChars(bytes).data(), std::ssize(bytes)); });
    // Closing flushes what is still buffered, so the test below must come after it. The stream
    // remembers earlier errors, so that one test covers opening, every write and the flush.
    file.close();
    if (!file)
        Refuse("cannot write %s", path);
    fs::rename(draft, path);
}

/// A record's text, which must arrive on the device as it was given.
std::string Encode(const std::string& text)
{
    const std::u16string wide = FromUtf8(text);
    std::string encoded = WideCharToMultiByte(kDefaultCodePage, wide);
    // Converting back and comparing catches any character that the code page cannot carry.
    if (MultiByteToWideChar(kDefaultCodePage, encoded) != wide)
        Refuse("%s cannot be written in code page %d", text, kDefaultCodePage);
    // The limit counts encoded bytes, not characters, so a text in a multi-byte script reaches it
    // sooner.
    if (encoded.size() >= kTextSize)
        Refuse("%s is longer than %d bytes", text, kTextSize - 1);
    return encoded;
}

// Turns a path such as "a/b.txt" into "a\b.txt" before checking it, so that the check sees the
// same form that is stored.
std::string EncodePath(std::string path)
{
    std::ranges::replace(path, '/', '\\');
    // On the device an empty path is the system folder itself.
    if (path.empty())
        Refuse("an empty path names the whole system folder");
    if (!StaysInside(FromUtf8(path)))
        Refuse("%s leads out of the package's folder", path);
    return Encode(path);
}

/// By their paths in lower case, which is all that the device tells apart.
std::map<std::u16string, fs::path> GatherFiles(const fs::path& folder)
{
    if (!fs::is_directory(folder))
        Refuse("%s is not a folder", folder.string());
    // The sorted map also makes the order of the records independent of the order in which the
    // file system lists the folder.
    std::map<std::u16string, fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are passed over, so an empty one leaves no trace in the package.
        if (!entry.is_regular_file())
            continue;
        if (entry.file_size() == 0 || entry.file_size() > kMaxDataSize)
            Refuse("%s has %d bytes; a package holds files of 1 to %d", entry.path().string(), entry.file_size(),
                   kMaxDataSize);
        const fs::path name = entry.path().lexically_relative(folder);
        // The key is in lower case while the value keeps the name as written: "Skin/A.bmp" and
        // "skin/a.bmp" collide here, where on the device one would overwrite the other.
        if (!files.emplace(ToLower(FromUtf8(name.string())), name).second)
            Refuse("%s differs from another file only in letter case", entry.path().string());
    }
    return files;
}

// The name alone decides, so a firmware image without this ending is read as a package.
bool IsFirmware(std::string_view file)
{
    return EndsWithNoCase(file, ".qv");
}

FirmwareHeader ParseFirmware(const std::string& file, ByteSpan bytes)
{
    // A file of exactly the header's size is refused too, so there is at least one byte of payload
    // and callers can subtract or skip the header's size.
    if (bytes.size() <= FirmwareHeader::kSize)
        Refuse("%s is too short for a firmware image", file);
    return FirmwareHeader::Parse(bytes);
}

// Making and checking both use this function, so they agree on how the code is formed. It covers
// the payload only, not the header.
DWORD PayloadCheckCode(ByteSpan payload)
{
    return FinishCheckCode(FoldCheckCode(0, payload));
}

// Describes the record that the reader stands on, so it may be called only after Next() has
// returned one.
std::string Describe(const Reader& reader)
{
    const Record& record = reader.Current();
    switch (record.mark) {
    case Mark::Copy:
        return Format("file    %s (%d bytes)", reader.Text(), record.number);
    case Mark::Delete:
        return Format("delete  %s", reader.Text());
    case Mark::DataVersion:
        return Format("for     %s", reader.Text());
    case Mark::Dump:
        return Format("dump    %s", reader.Text());
    case Mark::ToolParam:
        return Format("tool    version %d, verify %d, compare %d", reader.Tool().TOOL_VERSION,
                      reader.Tool().VERIFY_FLAG, reader.Tool().COMPARE_FLAG);
    default:
        return "clean";
    }
}

/// Gathers the error lines that the device would log.
Journal ErrorsInto(std::string& errors)
{
    // The journal holds a reference to the string, which must live as long as whatever logs to it.
    // Each line is cut at its carriage return and starts with a newline, so the result can be
    // appended to a message as it is.
    return {[&errors](std::string_view line) {
        if (line.starts_with("ERROR"))
            errors += Format("\n%s", line.substr(0, line.find('\r')));
    }};
}

void RefuseUnlessOk(const std::string& file, DEC_ERROR_CODE code, const std::string& errors)
{
    if (code == DEC_OK)
        return;
    const std::string_view what = code == DEC_INCOMPLETE     ? "cut short"
                                  : code == DEC_PATH_INVALID ? "unsafe"
                                                             : "damaged";
    Refuse("%s is %s (code %d)%s", file, what, code, errors);
}

} // namespace

void MakePackage(const PackageRecipe& recipe, const std::string& output)
{
    const auto files = GatherFiles(recipe.folder);
    // The keys are paths relative to the folder, so the descriptor must lie at its top: one in a
    // subfolder has the key "sub/config.ini" and does not count.
    if (!recipe.descriptor.empty() && !files.contains(ToLower(FromUtf8(recipe.descriptor))))
        Refuse("%s holds no %s", recipe.folder, recipe.descriptor);

    // The order of the records matters: the devices they are for, then emptying and deleting, then
    // the new files, and the dump last, when the files it copies are in place.
    WriteFile(output, [&](const Writer::Sink& sink) {
        Writer package(sink);
        if (!recipe.dataVersion.empty())
            package.DataVersion(Encode(recipe.dataVersion));
        if (recipe.clean)
            package.Clean();
        for (const std::string& path : recipe.deletions)
            package.Delete(EncodePath(path));
        // Each file is read only when its turn comes, so one that cannot be read by then stops the
        // work, and no output appears.
        for (const auto& [key, name] : files)
            package.Copy(EncodePath(name.string()), ReadFile(recipe.folder / name));
        // This is a path on the device rather than one inside the package, so it does not go
        // through EncodePath.
        if (!recipe.dumpTo.empty())
            package.Dump(Encode(recipe.dumpTo));
        package.Finish();
    });
}

void MakeFirmware(const std::string& payload, const FirmwareHeader& header, const std::string& output)
{
    for (const std::string& text : {header.manufacturer, header.productId, header.version}) {
        // The letters are taken as unsigned, since a signed char above 0x7F would be negative and
        // pass the comparison.
        const bool isAscii = std::ranges::all_of(text, [](unsigned char letter) { return letter < 0x80; });
        if (!isAscii || text.size() >= FirmwareHeader::kTextSize)
            Refuse("%s is not a text of at most %d ASCII characters", text, FirmwareHeader::kTextSize - 1);
    }
    const Bytes bytes = ReadFile(payload);
    if (bytes.empty())
        Refuse("%s is empty", payload);
    // The check code is always worked out here, so whatever the caller's header held in that field
    // is replaced.
    FirmwareHeader stamped = header;
    stamped.checkCode = PayloadCheckCode(bytes);
    WriteFile(output, [&](const Writer::Sink& sink) {
        sink(stamped.Serialize());
        sink(bytes);
    });
}

void List(const std::string& file, std::ostream& out)
{
    const Bytes bytes = ReadFile(file);
    if (IsFirmware(file)) {
        const FirmwareHeader header = ParseFirmware(file, bytes);
        out << Format("manufacturer  %s\nproduct       %s\nversion       %s\npayload       %d bytes\n",
                      header.manufacturer, header.productId, header.version, bytes.size() - FirmwareHeader::kSize);
        return;
    }
    std::string errors;
    Reader reader(Source::InMemory(bytes), kDefaultCodePage, ErrorsInto(errors));
    // Next() gives null at the end and also when it cannot go on; the reader's result tells the
    // two apart after the loop. Rows printed before the damage remain in the output.
    while (const Record* record = reader.Next()) {
        // A path that leads out is shown, and then refused.
        out << Describe(reader) << '\n';
        if (record->mark == Mark::Copy || record->mark == Mark::Delete)
            reader.CheckPath();
    }
    RefuseUnlessOk(file, reader.Result(), errors);
}

void Check(const std::string& file)
{
    const Bytes bytes = ReadFile(file);
    if (IsFirmware(file)) {
        const FirmwareHeader header = ParseFirmware(file, bytes);
        // An image with the test version suits every device, so only that one may leave out its
        // manufacturer or product.
        if (header.version != FirmwareHeader::kTestVersion && (header.manufacturer.empty() || header.productId.empty()))
            Refuse("%s names no device that it is for", file);
        // Tested before the comparison, so that an image that was never stamped is told apart from
        // a damaged one.
        if (header.checkCode == 0)
            Refuse("%s carries no check code", file);
        if (header.checkCode != PayloadCheckCode(ByteSpan(bytes).subspan(FirmwareHeader::kSize)))
            Refuse("%s is damaged: its payload does not match its check code", file);
        return;
    }
    std::string errors;
    // The qualified name picks the check of the package library, not this function. The error
    // lines it logs are added to the refusal.
    const CheckResult result = package::Check(Source::InMemory(bytes), kDefaultCodePage, ErrorsInto(errors));
    RefuseUnlessOk(file, result.code, errors);
}

} // namespace qv::packer
