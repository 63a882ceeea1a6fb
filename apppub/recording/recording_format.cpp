#include "apppub/recording/recording_format.h"

#include "core/util/log.h"

void qv::LogRecordingFormat()
{
    Log("wFormatTag:%d\r\n", kRecordingFormat.wFormatTag);
    Log("wBitsPerSample:%d\r\n", kRecordingFormat.wBitsPerSample);
    Log("nSamplesPerSec:%d\r\n", kRecordingFormat.nSamplesPerSec);
    Log("nChannels:%d\r\n", kRecordingFormat.nChannels);
    Log("nBlockAlign:%d\r\n", kRecordingFormat.nBlockAlign);
    Log("nAvgBytesPerSec:%d\r\n", kRecordingFormat.nAvgBytesPerSec);
}
