// Unpacking ZIP archives. Each function returns 0, or -1 after logging what failed. They remember the directories
// of the last two archives, and are for one thread at a time.
#pragma once

#include "platform/binary.h"
#include "platform/storage/file.h"

/// Unpacks every entry below `destDir`, which ends with a separator. Names are read as UTF-8 where the archive says
/// so, or where all of its names are that, else in the system's default code page. An entry too large for any book
/// to read is left out. A name that leads out of the folder, two that are one file, or more than a book can need or
/// the volume holds, fail the whole before anything is written; a later failure leaves the files written so far.
/// The files are stamped as `stamps` says.
int ZipFileToDisk(std::u16string_view zipPath, std::u16string_view destDir,
                  qv::File::Stamps stamps = qv::File::Stamps::Device);

/// The content of the first entry with that file name (in any folder and letter case), or with that CRC in eight
/// lower-case hexadecimal digits.
int load_zipped_file(std::u16string_view zipPath, std::string_view name, qv::Bytes& data);

/// Size and CRC of the entry with that file name or, failing that, with the CRC that is passed in, unless it is 0.
int checksum_zipped_file(std::u16string_view zipPath, std::string_view name, DWORD& size, DWORD& crc);
