// Fills the glyph cache with the language's frequent characters. Each process has a cache of its own, and
// so it has its own record of what has been drawn.
#include "apppub/pub/pub.h"
#include "apppub/text/font.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/mem_hdc.h"
#include "core/util/log.h"
#include "core/util/worker.h"
#include "platform/binary.h"
#include "platform/storage/file.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kFileName = u"HighFreqChar.txt";
constexpr DWORD kLeastCacheSize = 1024;
constexpr DWORD kLeastCharacters = 10;
constexpr int kIdlePriority = 253;
// A list of 1000 characters takes 100 rests of 30 ms, so at least 3 seconds.
constexpr std::size_t kCharactersPerRest = 10;
constexpr DWORD kRestMs = 30;

// `paused` is atomic because the caller sets it while the worker's thread reads it. The worker is
// declared last and so destroyed first, while the fields its thread reads still exist.
struct Prerenderer {
    std::optional<BYTE> lastSize;
    std::atomic<bool> paused = false;
    qv::Worker worker;
};

Prerenderer& State()
{
    static Prerenderer state;
    return state;
}

// Reads the current language's list, or the fallback language's if that fails, and gives an empty
// string when neither can be used.
std::u16string ReadCharacters(BYTE fontSize)
{
    const auto [cacheSize, mostCharacters, fallbackLanguage] = g_AppConfig.PRINT_CHRLIB_TO_MEM;
    std::u16string path = CQV_Pub::GetLangPath(g_PubSetting.LANGUAGE_ID, kFileName);
    auto bytes = qv::ReadWholeFile(path);
    if (!bytes) {
        qv::Log("PrintHighFreqCharThreadFunc: Open file(%s) failed!\r\n", path);
        // The fallback would be the very file that has just failed.
        if (fallbackLanguage == g_PubSetting.LANGUAGE_ID)
            return {};
        path = CQV_Pub::GetLangPath(fallbackLanguage, kFileName);
        bytes = qv::ReadWholeFile(path);
    }
    if (!qv::Succeeded(bytes.has_value(), "PrintHighFreqCharThreadFunc: Open file(%s) also failed!\r\n", path))
        return {};
    qv::ByteReader reader(*bytes);
    reader.Skip(sizeof(WCHAR)); // the byte-order mark
    // A file needs the mark and one character, 4 bytes, to be of use.
    if (!reader.Ok() || reader.Remaining() < sizeof(WCHAR)) {
        qv::Log("PrintHighFreqCharThreadFunc: File lenght error: %s!\r\n", path);
        return {};
    }
    // The smaller of what the file holds and what the configuration allows; an odd last byte is
    // left out.
    auto characters = reader.Wide(std::min<std::size_t>(reader.Remaining() / sizeof(WCHAR), mostCharacters));
    qv::Log("PrintHighFreqCharThreadFunc: Num: %d, Font: %d, Path: %s!\r\n", characters.size(), fontSize, path);
    return characters;
}

void PrintHighFreqCharThreadFunc(Prerenderer& state, BYTE fontSize)
{
    const std::u16string characters = ReadCharacters(fontSize);
    // The picture is never shown, so a tiny one will do: drawing is only a way to get the glyphs
    // made.
    CQV_MemHDC scratch;
    if (characters.empty() || !scratch.Create(2, 2, "CQV_Font::PrintHighFreqCharThreadFunc"))
        return;
    const qv::ScopedFont font(scratch.GetHdc(), CQV_GdiObj::CreateHFONT(fontSize));
    // The most frequent come last, so that a full cache drops them last.
    for (std::size_t i = characters.size(); i-- > 0 && !state.worker.StopRequested();) {
        DrawText(scratch.GetHdc(), characters.substr(i, 1), scratch.Bounds(), DT_SINGLELINE);
        // Rests after every tenth character, or after each one while paused. A stop request is
        // looked for before each character.
        if (state.paused || i % kCharactersPerRest == 0)
            state.worker.Sleep(kRestMs);
    }
    qv::Log("PrintHighFreqCharThreadFunc, End!\r\n");
}

} // namespace

void CQV_Font::PrintHighFreqCharToMem(HWND window, BYTE fontSize)
{
    Prerenderer& state = State();
    if (!window) {
        // Forgetting the size lets the next call with a window print it again.
        state.lastSize.reset();
        return;
    }
    // Comes before the early return, so a call with an unchanged size still ends a pause.
    state.paused = false;
    const auto [cacheSize, mostCharacters, fallbackLanguage] = g_AppConfig.PRINT_CHRLIB_TO_MEM;
    if (cacheSize < kLeastCacheSize || mostCharacters < kLeastCharacters || state.lastSize == fontSize)
        return;
    state.lastSize = fontSize;
    // The size is copied because the thread outlives this call; the state is static, so a
    // reference to it stays good.
    const auto print = [&state, fontSize] { PrintHighFreqCharThreadFunc(state, fontSize); };
    qv::Succeeded(state.worker.Start("CQV_Font: Wait PrintingHighFreqChar", print, kIdlePriority),
                  "CQV_Font::PrintHighFreqCharToMem: CreateThread return NULL!\r\n");
}

void CQV_Font::PausePrintHighFreqChar(bool pause)
{
    State().paused = pause;
}

void CQV_Font::StopPrintHighFreqChar()
{
    // lastSize is kept, so the same size is not printed again until a call with a null window
    // clears it.
    State().worker.Stop();
}
