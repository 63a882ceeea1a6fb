#include "apppub/testing/app_test.h"
#include "video/video_setting.h"
#include "video/video_ui.h"

namespace {
TEST(Placeholder, Builds) {}
} // namespace
