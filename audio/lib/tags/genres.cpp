/*
 * Holds the numbered ID3 genre names in two spellings and turns the genre references inside a
 * tag's text into words. TagTranslateGenre copies plain text and calls TakeReference at each "(",
 * which resolves the reference and takes it off the front of the shared view, so the two together
 * move through the text once from left to right. Numbers in references are looked up through
 * GenreName in the first table; the second is a copy of it with some entries replaced.
 */
#include "audio/lib/tags/genres.h"

#include <algorithm>

// The position of a name is its ID3 number, so an entry inserted or removed would rename those
// after it: Blues is 0, Rock is 17 and SynthPop is 147. A surplus name does not compile, but a
// lacking one would leave an empty name at the end. The header's extern declaration gives this
// constexpr array external linkage, which it would not have by itself.
constexpr GenreNames g_Id3GenreNames = {u"Blues",
                                        u"Classic Rock",
                                        u"Country",
                                        u"Dance",
                                        u"Disco",
                                        u"Funk",
                                        u"Grunge",
                                        u"Hip-Hop",
                                        u"Jazz",
                                        u"Metal",
                                        u"New Age",
                                        u"Oldies",
                                        u"Other",
                                        u"Pop",
                                        u"R&B",
                                        u"Rap",
                                        u"Reggae",
                                        u"Rock",
                                        u"Techno",
                                        u"Industrial",
                                        u"Alternative",
                                        u"Ska",
                                        u"Death Metal",
                                        u"Pranks",
                                        u"Soundtrack",
                                        u"Euro-Techno",
                                        u"Ambient",
                                        u"Trip-Hop",
                                        u"Vocal",
                                        u"Jazz+Funk",
                                        u"Fusion",
                                        u"Trance",
                                        u"Classical",
                                        u"Instrumental",
                                        u"Acid",
                                        u"House",
                                        u"Game",
                                        u"Sound Clip",
                                        u"Gospel",
                                        u"Noise",
                                        u"Alternative Rock",
                                        u"Bass",
                                        u"Soul",
                                        u"Punk",
                                        u"Space",
                                        u"Meditative",
                                        u"Instrumental Pop",
                                        u"Instrumental Rock",
                                        u"Ethnic",
                                        u"Gothic",
                                        u"Darkwave",
                                        u"Techno-Industrial",
                                        u"Electronic",
                                        u"Pop-Folk",
                                        u"Eurodance",
                                        u"Dream",
                                        u"Southern Rock",
                                        u"Comedy",
                                        u"Cult",
                                        u"Gangsta",
                                        u"Top 40",
                                        u"Christian Rap",
                                        u"Pop/Funk",
                                        u"Jungle",
                                        u"Native US",
                                        u"Cabaret",
                                        u"New Wave",
                                        u"Psychadelic",
                                        u"Rave",
                                        u"Showtunes",
                                        u"Trailer",
                                        u"Lo-Fi",
                                        u"Tribal",
                                        u"Acid Punk",
                                        u"Acid Jazz",
                                        u"Polka",
                                        u"Retro",
                                        u"Musical",
                                        u"Rock & Roll",
                                        u"Hard Rock",
                                        u"Folk",
                                        u"Folk-Rock",
                                        u"National Folk",
                                        u"Swing",
                                        u"Fast Fusion",
                                        u"Bebob",
                                        u"Latin",
                                        u"Revival",
                                        u"Celtic",
                                        u"Bluegrass",
                                        u"Avantgarde",
                                        u"Gothic Rock",
                                        u"Progressive Rock",
                                        u"Psychedelic Rock",
                                        u"Symphonic Rock",
                                        u"Slow Rock",
                                        u"Big Band",
                                        u"Chorus",
                                        u"Easy Listening",
                                        u"Acoustic",
                                        u"Humour",
                                        u"Speech",
                                        u"Chanson",
                                        u"Opera",
                                        u"Chamber Music",
                                        u"Sonata",
                                        u"Symphony",
                                        u"Booty Bass",
                                        u"Primus",
                                        u"Porn Groove",
                                        u"Satire",
                                        u"Slow Jam",
                                        u"Club",
                                        u"Tango",
                                        u"Samba",
                                        u"Folklore",
                                        u"Ballad",
                                        u"Power Ballad",
                                        u"Rhytmic Soul",
                                        u"Freestyle",
                                        u"Duet",
                                        u"Punk Rock",
                                        u"Drum Solo",
                                        u"Acapella",
                                        u"Euro-House",
                                        u"Dance Hall",
                                        u"Goa",
                                        u"Drum & Bass",
                                        u"Club-House",
                                        u"Hardcore",
                                        u"Terror",
                                        u"Indie",
                                        u"BritPop",
                                        u"Negerpunk",
                                        u"Polsk Punk",
                                        u"Beat",
                                        u"Christian Gangsta",
                                        u"Heavy Metal",
                                        u"Black Metal",
                                        u"Crossover",
                                        u"Contemporary C",
                                        u"Christian Rock",
                                        u"Merengue",
                                        u"Salsa",
                                        u"Thrash Metal",
                                        u"Anime",
                                        u"JPop",
                                        u"SynthPop"};

// Built at compile time from the table above, which therefore has to be defined first. Starting
// from a copy keeps both tables in step, and an index outside the array would stop the
// compilation.
constexpr GenreNames g_Id3GenreLongNames = [] {
    // Each pair is a genre number and its other spelling: 64 is "Native US" in the first table and
    // "Native American" here.
    const std::pair<int, std::u16string_view> respelt[] = {{27, u"Trip Hop"},
                                                           {29, u"Jazz Funk"},
                                                           {53, u"Pop Folk"},
                                                           {62, u"Pop Funk"},
                                                           {64, u"Native American"},
                                                           {69, u"ShowTunes"},
                                                           {81, u"Folk Rock"},
                                                           {123, u"A Capella"},
                                                           {124, u"Euro House"},
                                                           {128, u"Club House"},
                                                           {136, u"Christian Gangsta Rap"},
                                                           {140, u"Contemporary Christian"},
                                                           {144, u"Trash Metal"}};
    GenreNames names = g_Id3GenreNames;
    for (const auto& [number, name] : respelt)
        names[number] = name;
    return names;
}();

namespace {

/// Takes a reference that begins with "(" off the text, and gives what it stands for.
std::u16string TakeReference(std::u16string_view& text)
{
    // These are tried before the digits, because the loop below would pass "((" or "(RX)" on as
    // ordinary text. The space after a word keeps it from running into what follows: "(CR)Live"
    // becomes "Cover Live".
    constexpr std::pair<std::u16string_view, std::u16string_view> kWords[] = {
        {u"((", u"("}, {u"(RX)", u"Remix "}, {u"(CR)", u"Cover "}};
    for (const auto& [reference, meaning] : kWords) {
        if (text.starts_with(reference)) {
            text.remove_prefix(reference.size());
            return std::u16string(meaning);
        }
    }

    unsigned number = 0;
    // Starts at 1 to step over the "(". The loop goes on while digits form a number within the
    // table, and the first character that breaks this decides the outcome. For "(17)" number grows
    // to 1, then 17, and the ")" at index 3 gives "Rock ".
    for (std::size_t end = 1; end < text.size(); ++end) {
        const char16_t unit = text[end];
        const bool isDigit = unit >= u'0' && unit <= u'9';
        if (isDigit)
            number = number * 10 + (unit - u'0');
        // number is below 148 whenever another digit is added, so it can't pass 1479 or overflow.
        // "(148)" stops at the 8: "(148" is handed back as it stands and the ")" follows as plain
        // text.
        if (isDigit && number < g_Id3GenreNames.size())
            continue;
        // The breaking character is taken too. taken stays valid after remove_prefix, which moves
        // the start of the view and leaves the characters alone.
        const std::u16string_view taken = text.substr(0, end + 1);
        text.remove_prefix(taken.size());
        // At a ")" number is sure to be within the table. Anything else means the bracket was
        // ordinary text: "(Live)" gives back "(L", and the caller copies "ive)" behind it.
        return unit == u')' ? std::u16string(GenreName(number)) + u' ' : std::u16string(taken);
    }
    // Reached when the text is empty or ends before the reference does; nothing is added for it.
    // Emptying text is what lets the caller's loop end.
    text = {};
    return {};
}

} // namespace

// Callers need not check the range: 17 gives "Rock" and 200 gives "Other". The view points to a
// string literal, so it stays valid for the whole run.
std::u16string_view GenreName(unsigned number)
{
    constexpr unsigned kOther = 12;
    return g_Id3GenreNames[number < g_Id3GenreNames.size() ? number : kOther];
}

// "(4)Eurodisco" first yields "Disco " and then the rest, so the result is "Disco Eurodisco". A
// text that ends in a numbered reference keeps the trailing space.
std::u16string TagTranslateGenre(std::u16string_view text)
{
    std::u16string translated;
    // Of several values divided by NULs, just the first is translated.
    text = text.substr(0, text.find(u'\0'));
    while (!text.empty()) {
        // min turns the npos of a text without "(" into its length, since remove_prefix must not
        // be given more than the view holds.
        const std::size_t plain = std::min(text.find(u'('), text.size());
        translated += text.substr(0, plain);
        text.remove_prefix(plain);
        // Adds nothing when the plain part reached the end. Otherwise text starts with "(", and
        // since TakeReference shortens every such text, the loop can't stall.
        translated += TakeReference(text);
    }
    return translated;
}
