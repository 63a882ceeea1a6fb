// The work of qvpack, on files of the host. What goes wrong is thrown as std::runtime_error, with
// a message for the user.
#pragma once

#include "package/firmware_image.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace qv::packer {

struct PackageRecipe {
    std::string folder;
    /// A file that the folder must hold for this kind of package.
    std::string descriptor;
    std::string dataVersion;
    bool clean = false;
    std::vector<std::string> deletions;
    std::string dumpTo;
};

/// The same folder always gives the same bytes. A failure leaves no output behind.
void MakePackage(const PackageRecipe& recipe, const std::string& output);
void MakeFirmware(const std::string& payload, const package::FirmwareHeader& header, const std::string& output);

/// A name that ends in ".qv" is a firmware image.
void List(const std::string& file, std::ostream& out);
void Check(const std::string& file);

} // namespace qv::packer
