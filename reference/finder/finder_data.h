// The places and codes of the code finder: postcodes and area codes of the places at home, and the
// dialling codes of the countries of the world. Both files are read whole at start into a tree: a file
// holds groups ("[Beijing]"), a group holds records ("Haidian 100080 010"), and a search walks all of it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::finder {

enum FINDER_FIELD { FINDER_PLACE = 0, FINDER_DIST_CODE = 1, FINDER_POSTCODE = 2 };
/// What is searched for: a place's area code, or its postcode.
enum FINDER_TYPE { FINDER_TYPE_DIST_CODE = 0, FINDER_TYPE_POSTCODE = 1 };

struct CQV_FinderElement {
    /// Empty where the file gave nothing.
    std::array<std::u16string, 3> m_szData;
    std::vector<CQV_FinderElement> m_Children;

    /// 1 when equal, 2 when the key is a part of the place, else 0.
    static int MatchPlace(std::u16string_view place, std::u16string_view key);
    /// Appends every hit below this node to the result; gives whether anything has been found so far.
    bool SearchInfo(std::u16string_view key, FINDER_TYPE type, std::u16string& result, bool found) const;
};

/// One item of a data file.
struct FinderItem {
    enum Kind { Nothing, Group, Record };

    Kind kind = Nothing;
    /// The group's name, or the record's place and its two codes.
    std::array<std::u16string, 3> fields;
    std::size_t consumed = 0;
};

class CQV_FinderData {
public:
    static constexpr std::string_view kFiles[] = {"UserApp\\Finder\\Fnd_ChinaCode.dat",
                                                  "UserApp\\Finder\\Fnd_WorldCode.dat"};

    /// Loads both files; true when one of them could be loaded.
    [[nodiscard]] bool Init();
    /// A file's node from its bytes, in the default code page. Nothing when the file is malformed.
    static std::optional<CQV_FinderElement> LoadFile(std::string_view data);
    static FinderItem ParseRecord(std::string_view data, std::size_t start);

    /// True when anything was found. Blanks around the key do not count.
    bool Search(std::u16string_view key, FINDER_TYPE type, std::u16string& result) const;

    const CQV_FinderElement& Root() const { return m_Root; }
    CQV_FinderElement& Root() { return m_Root; }

private:
    static std::optional<std::string> ReadData(std::string_view path);

    CQV_FinderElement m_Root;
};

} // namespace qv::finder
