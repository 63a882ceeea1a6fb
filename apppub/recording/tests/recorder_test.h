// A program that records, and answers the recorder's messages as a recorder must.
#pragma once

#include "apppub/media/tests/media_test.h"
#include "apppub/recording/record_api.h"

namespace qv {

class RecorderTest : public MediaTest {
protected:
    static constexpr UINT kBufferMessage = WM_APP + 1;
    static constexpr UINT kEndMessage = WM_APP + 2;

    void SetUp() override
    {
        MediaTest::SetUp();
        ASSERT_TRUE(recorder.Init(Window(), CQV_WaveRec::kBufferMs, kBufferMessage, kEndMessage));
    }

    /// Waits for the thread of the last recording, and drops what that has posted.
    void Start(REC_FILE_TYPE type, std::u16string_view path, UINT input = WAVE_IN_MICROPHONE)
    {
        ends = 0;
        ASSERT_TRUE(device.WaitUntil([&] {
            window->Take();
            return recorder.StartRec(type, path, input);
        }));
    }

    /// Until so many more buffers have been answered, or the recording has ended.
    void Answer(int buffers)
    {
        ASSERT_TRUE(device.WaitUntil([&] {
            for (const Listener::Heard& heard : window->Take()) {
                if (heard.message == kBufferMessage && buffers-- > 0)
                    recorder.WriteAudioFile(heard.wParam, heard.lParam);
                ends += heard.message == kEndMessage;
            }
            return buffers <= 0 || ends > 0;
        }));
    }

    CQV_RecordAPI recorder;
    int ends = 0;
};

} // namespace qv
