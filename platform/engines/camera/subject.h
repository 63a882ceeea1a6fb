// What is in front of the lens.
#pragma once

#include "platform/graphics/pixels.h"

#include <memory>
#include <string>

namespace qv::camera {

class Subject {
public:
    virtual ~Subject() = default;
    /// Fills an Argb32 picture with the middle of the subject, undistorted, as it is at that time.
    virtual void Expose(const PixelView& picture, double magnification, std::int64_t ms) = 0;
};

/// A balloon that drifts over a landscape, above bars of white, yellow, cyan, green, magenta, red, blue and black.
std::unique_ptr<Subject> MakeTestScene();

/// A picture of the host, or a video that repeats. Null when the file is neither.
std::unique_ptr<Subject> OpenFootage(const std::string& hostPath);

} // namespace qv::camera
