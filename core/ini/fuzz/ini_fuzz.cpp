// Whatever a file holds, it can be read, and what is written into it reads back.
#include "core/ini/app_install.h"

#include <cstdlib>

namespace {

// Feeds arbitrary bytes to a byte INI object and a UTF-16 one, reads and edits them, and aborts
// when a result breaks a rule, which the fuzzer reports as a crash.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void Exercise(qv::IniFile& ini, std::span<const BYTE> contents)
{
    Require(ini.Load(contents));
    auto names = ini.GetIndexNames();
    names.resize(std::min<std::size_t>(names.size(), 4));
    // Even an input without sections gets one write and one delete.
    names.emplace_back("NEW");
    for (const auto& name : names) {
        const auto section = ini.Section(name).Optional();
        QV_MATRIX matrix;
        std::array<SHORT, 4> list{};
        section.Read("K", matrix);
        section.ReadList("K", list);
        // ReadList caps the count, so a 9 in the file comes back as 3.
        Require(list[0] >= 0 && list[0] < std::ssize(list));
        section.Text("K");

        Require(ini.WriteText(name, "K", u" text") && section.Text("K") == u" text");
        Require(ini.DeleteIndex(name) && ini.FindIndex(name) < 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQV_Ini bytes;
    CQV_IniW wide;
    Exercise(bytes, {data, size});
    Exercise(wide, {data, size});

    // Exercise deleted sections from the text, so the input is loaded afresh.
    wide.Load({data, size});
    CQV_AppInstall::IniWriteParser(wide, bytes, 1, 3);
    return 0;
}
