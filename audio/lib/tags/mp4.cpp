/*
 * Walks the tree of atoms from the top level through moov and udta, and collects values stored
 * there either directly or in the item list below meta. One generic loop visits the children of an
 * atom and hands each to a member function for that level. A visitor's false means that an atom
 * did not fit its parent; it travels up and ends the walk, while items already added stay. The
 * format is recognised only when moov was walked to its end and held a udta.
 */
#include "audio/lib/tags/tag_parsers.h"
#include "platform/text/unicode.h"

namespace {

/// \251 is the copyright sign.
constexpr tags::FieldName kItems[] = {
    {"\251nam", TAG_FIELD_TITLE},   {"name", TAG_FIELD_TITLE},        {"\251ART", TAG_FIELD_ARTIST},
    {"\251wrt", TAG_FIELD_ARTIST},  {"\251alb", TAG_FIELD_ALBUM},     {"\251day", TAG_FIELD_YEAR},
    {"\251cmt", TAG_FIELD_COMMENT}, {"\251inf", TAG_FIELD_COMMENT},   {"trkn", TAG_FIELD_TRACK},
    {"\251gen", TAG_FIELD_GENRE},   {"\251cpy", TAG_FIELD_COPYRIGHT},
};

// Positions are absolute in the stream. An atom at 100 with a size of 24 has its body at 108 and
// its end at 124.
struct Atom {
    /// A size of four bytes, then the type.
    static constexpr std::size_t kSizeSize = 4, kTypeSize = 4;
    static constexpr std::size_t kHeaderSize = kSizeSize + kTypeSize;

    std::string type;
    std::uint64_t body = 0;
    std::uint64_t end = 0;
};

class Walker {
public:
    Walker(const TagStream& stream, TagItemList& items) : m_stream(stream), m_items(items) {}

    bool File()
    {
        const auto printable = [](char character) { return character >= ' ' && character <= '~'; };
        // Unprintable types end the search early in a stream that is some other format.
        for (auto atom = AtomAt(0, m_stream.GetSize()); atom && std::ranges::all_of(atom->type, printable);
             atom = AtomAt(atom->end, m_stream.GetSize())) {
            // The first moov decides the result; nothing after it is looked at.
            if (atom->type == "moov")
                return Children(*atom, &Walker::InMovie) && m_sawUserData;
        }
        return false;
    }

private:
    /// Nothing when it does not fit before the limit.
    std::optional<Atom> AtomAt(std::uint64_t position, std::uint64_t limit) const
    {
        const qv::Bytes header = m_stream.Read(position, Atom::kHeaderSize);
        qv::ByteReader in(header);
        const DWORD size = in.BigU32();
        Atom atom{std::string(in.Chars(Atom::kTypeSize)), position + Atom::kHeaderSize, position + size};
        // A size below eight puts the end before the body and is refused, so every accepted atom
        // moves the walk forward.
        return in.Ok() && atom.body <= atom.end && atom.end <= limit ? std::optional(std::move(atom)) : std::nullopt;
    }

    bool Children(const Atom& parent, bool (Walker::*visit)(const Atom&))
    {
        // Eight bytes or fewer at the end of a parent are ignored, as no atom with content fits
        // there. A body that starts beyond the end has no children and counts as a success.
        for (std::uint64_t position = parent.body; position + Atom::kHeaderSize < parent.end;) {
            const auto child = AtomAt(position, parent.end);
            if (!child || !(this->*visit)(*child))
                return false;
            position = child->end;
        }
        return true;
    }

    bool InMovie(const Atom& atom)
    {
        if (atom.type != "udta")
            return true;
        m_sawUserData = true;
        return Children(atom, &Walker::InUserData);
    }

    bool InUserData(const Atom& atom)
    {
        constexpr std::size_t kVersionAndFlags = 4, kLanguageSize = 2;
        // The children of meta start four bytes late, so it is passed on with its body moved past
        // the version and flags.
        if (atom.type == "meta")
            return Children({atom.type, atom.body + kVersionAndFlags, atom.end}, &Walker::InMeta);

        // TAG_FIELD_NONE is zero, so an unknown type skips the block and the walk goes on.
        if (const TAG_FIELD field = tags::FieldNamed(kItems, atom.type)) {
            const qv::Bytes body = BodyOf(atom);
            qv::ByteReader in(body);
            // Here the text has its own length, then a language code, then the characters.
            const WORD size = in.BigU16();
            in.Skip(kLanguageSize);
            AddValue(field, in.Take(size));
        }
        return true;
    }

    bool InMeta(const Atom& atom) { return atom.type != "ilst" || Children(atom, &Walker::InItemList); }

    bool InItemList(const Atom& item)
    {
        constexpr std::size_t kTypeAndLocale = 8;
        const TAG_FIELD field = tags::FieldNamed(kItems, item.type);
        // The value sits in a data atom that must come first in the item. An item without one is
        // passed over and does not end the walk.
        if (const auto data = AtomAt(item.body, item.end); field != TAG_FIELD_NONE && data && data->type == "data") {
            const qv::Bytes body = BodyOf(*data);
            qv::ByteReader in(body);
            in.Skip(kTypeAndLocale);
            AddValue(field, in.Rest());
        }
        return true;
    }

    // Cuts a longer body at kLargestValue, which bounds the memory used for one value.
    qv::Bytes BodyOf(const Atom& atom) const
    {
        return m_stream.Read(atom.body, std::min<std::uint64_t>(atom.end - atom.body, tags::kLargestValue));
    }

    void AddValue(TAG_FIELD field, qv::ByteSpan value)
    {
        // A track is binary: 00 00 00 05 gives 5, and bytes after the first four are ignored. An
        // empty text also reaches the second test, fails it and adds nothing.
        if (field != TAG_FIELD_TRACK && !value.empty())
            m_items.Add(field, qv::FromUtf8(qv::AsChars(value)));
        else if (value.size() >= sizeof(DWORD))
            m_items.AddNumber(field, LOWORD(qv::ByteReader(value).BigU32()));
    }

    const TagStream& m_stream;
    TagItemList& m_items;
    bool m_sawUserData = false;
};

} // namespace

bool TagParserMp4(const TagStream& stream, TagItemList& items)
{
    return Walker(stream, items).File();
}
