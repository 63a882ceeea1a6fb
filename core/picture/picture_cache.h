// Numbered pictures on overlays, and the thread that decodes them: first the one in focus, then its
// neighbours.
#pragma once

#include "core/graphics/dd_overlay.h"
#include "core/util/worker.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

struct PIC_DECODE_JOB {
    CQV_DDOVERLAY& overlay; // to be initialised at the picture's size, and filled
    HWND window;
    int number; // from 0
    int count;
    const std::atomic<bool>& stop; // set when the picture is no longer wanted
};

// Runs on the decoder thread, for one picture at a time; true on success. After a failure the
// overlay is shown as the function left it.
using PIC_DECODE_FUNC = std::function<bool(const PIC_DECODE_JOB&)>;

namespace qv {

class PictureCache {
public:
    enum class State { Absent, Decoding, Failed, Decoded };

    struct Setup {
        HWND window = 0;
        int pictureCount = 0;
        int capacity = 0; // at least two are kept, so that one can be shown while the next is decoded
        int reach = 0;    // how many neighbours to each side are decoded ahead
        PIC_DECODE_FUNC decode;
        std::function<void()> onFinished; // on the decoder thread, after each picture
    };

    struct Placement {
        int number = 0;
        RECT destination; // on the screen
        RECT source;
    };

    explicit PictureCache(Setup setup);
    ~PictureCache();

    // Puts a picture in focus; true if it is decoded already. One that had failed is tried again.
    // The picture that was in focus is kept, to stay on show, until Settle.
    bool Request(int number);
    void Settle();
    void Wake() { m_decoder.Wake(); }

    State StateOf(int number) const;
    bool IsFinished(int number) const { return StateOf(number) >= State::Failed; }
    // For the picture in focus.
    State WaitUntilFinished();
    // Empty while there is nothing to show.
    SIZE SizeOf(int number) const;

    // Shows these pictures and hides all others.
    void Present(std::span<const Placement> placements);

    static constexpr int kNone = -1;

private:
    // While a slot is Decoding its overlay is the decoder's; otherwise it is used under the mutex.
    struct Slot {
        CQV_DDOVERLAY overlay;
        int number = kNone;
        State state = State::Absent;
    };

    const Slot* Find(int number) const;
    std::vector<int> Wanted() const;
    Slot* ClaimNextSlot();
    bool DecodeNext();

    const Setup m_setup;
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    std::vector<Slot> m_slots;
    int m_focus = kNone;
    int m_shown = kNone;
    std::atomic<bool> m_abandon = false;
    Worker m_decoder;
};

} // namespace qv
