// Small PDF documents for tests.
#pragma once

#include <string>
#include <vector>

namespace qv {

struct PdfTestPage {
    /// Drawing operators. /Latin is Helvetica, and /Chinese takes UTF-16; neither font is embedded.
    std::string content;
    /// In points.
    double width = 600;
    double height = 800;
};

std::string MakePdf(const std::vector<PdfTestPage>& pages);

} // namespace qv
