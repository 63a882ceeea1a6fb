/*
 * Makes real packages and firmware images under the device's home, then reads them back through
 * List and Check. Put fills the input folder, the packer turns it into an output file, and the
 * tests compare the listing or damage the file to provoke an error. Refusals are recognised by a
 * part of their message, so new wording in the packer can fail a test here.
 */
#include "host/packer/packer.h"
#include "package/writer.h"
#include "platform/kernel/device.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv::packer {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Packer : public testing::Test {
protected:
    void TearDown() override { fs::remove_all(m_root); }

    void Put(const std::string& name, std::string_view content) const
    {
        fs::create_directories((fs::path(m_folder) / name).parent_path());
        std::ofstream(fs::path(m_folder) / name) << content;
    }
    // Fits files that list without error: if List throws, the text written so far is lost with the
    // local stream.
    static std::string Listing(const std::string& file)
    {
        std::ostringstream out;
        List(file, out);
        return out.str();
    }

    // Comes first because the two paths below are built from it, and members are initialised in
    // the order of declaration.
    const std::string m_root = platform::DeviceHome() + "/packer";
    const std::string m_folder = m_root + "/in/";
    const std::string m_output = m_root + "/out.dat";
};

TEST_F(Packer, MakesAPackageThatPassesTheCheckUntilItIsAltered)
{
    Put("UI/书.txt", "book");
    Put("App/x.dll", "library");
    MakePackage({.folder = m_folder, .dataVersion = "QV_Reader", .clean = true, .deletions = {"App/old.dll"}},
                m_output);

    EXPECT_EQ(Listing(m_output), "tool    version 1, verify 2, compare 2\n"
                                 "for     QV_Reader\n"
                                 "clean\n"
                                 "delete  App\\old.dll\n"
                                 "file    App\\x.dll (7 bytes)\n"
                                 "file    UI\\书.txt (4 bytes)\n");
    EXPECT_NO_THROW(Check(m_output));

    // A plain fstream opens for reading and writing without truncating, so one byte changes, the
    // sixth from the end, and the size stays the same.
    std::fstream(m_output).seekp(-6, std::ios::end).put('#');
    EXPECT_THAT([&] { Check(m_output); }, ThrowsMessage<std::runtime_error>(HasSubstr("code 3")));
}

TEST_F(Packer, RefusesWhatTheDeviceCouldNotInstall)
{
    const struct {
        std::string file, content;
        PackageRecipe recipe;
        std::string message;
    } cases[] = {
        {"empty.txt", "", {}, "has 0 bytes"},
        {"A.TXT", "x", {}, "letter case"},
        {"한글.txt", "x", {}, "code page"},
        {"b.txt", "x", {.descriptor = "Index.ini"}, "holds no Index.ini"},
        {"b.txt", "x", {.deletions = {"../Device.ini"}}, "leads out"},
        {"b.txt", "x", {.deletions = {""}}, "whole system folder"},
    };
    for (auto test : cases) {
        fs::remove_all(m_root);
        // Gives "A.TXT" a name to clash with, and keeps the folder from being empty in the cases
        // about the recipe.
        Put("a.txt", "x");
        Put(test.file, test.content);
        test.recipe.folder = m_folder;
        EXPECT_THAT([&] { MakePackage(test.recipe, m_output); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(test.message)));
        // The ".part" name is looked for as well, so a half-written file counts as output left
        // behind.
        EXPECT_FALSE(fs::exists(m_output) || fs::exists(m_output + ".part"));
    }
}

TEST_F(Packer, ListsButRefusesAPathThatLeadsOut)
{
    // Put is not called here, so nothing else would make the folder that the stream below needs.
    fs::create_directories(m_root);
    std::ofstream file(m_output, std::ios::binary);
    package::Writer package([&](ByteSpan bytes) { file.write(AsChars(bytes).data(), std::ssize(bytes)); });
    package.Copy("..\\Windows\\BootQV.exe", AsBytes(std::string_view("x")));
    package.Finish();
    // List opens the file by name, so the buffered bytes must be on disk first.
    file.close();

    // The stream is kept outside the call because List writes the entry and still throws.
    std::ostringstream listing;
    EXPECT_THAT([&] { List(m_output, listing); }, ThrowsMessage<std::runtime_error>(HasSubstr("unsafe (code 2)")));
    EXPECT_THAT(listing.str(), HasSubstr("file    ..\\Windows\\BootQV.exe (1 bytes)"));
    EXPECT_THAT([&] { Check(m_output); }, ThrowsMessage<std::runtime_error>(HasSubstr("code 2")));
}

TEST_F(Packer, MakesAFirmwareImageWhosePayloadIsChecked)
{
    const std::string image = m_root + "/new.qv";
    Put("payload", "12345");
    MakeFirmware(m_folder + "payload", {"QV", "Reader", "1.1"}, image);
    EXPECT_EQ(Listing(image), "manufacturer  QV\nproduct       Reader\nversion       1.1\npayload       5 bytes\n");
    EXPECT_NO_THROW(Check(image));
    EXPECT_THROW(MakeFirmware(m_folder + "payload", {std::string(32, 'x'), "Reader", "1.1"}, m_output),
                 std::runtime_error);

    std::fstream(image).seekp(-1, std::ios::end).put('6');
    EXPECT_THAT([&] { Check(image); }, ThrowsMessage<std::runtime_error>(HasSubstr("does not match")));
    fs::resize_file(image, 512);
    EXPECT_THAT([&] { Check(image); }, ThrowsMessage<std::runtime_error>(HasSubstr("too short")));
}

} // namespace
} // namespace qv::packer
