// Where the tag parsers get their bytes: a file, or a tag that lies inside another.
#pragma once

#include "platform/binary.h"
#include "platform/storage/file.h"

#include <array>
#include <optional>

class TagStream {
public:
    virtual ~TagStream() = default;

    virtual std::uint64_t GetSize() const = 0;

    /// Fewer bytes where the stream ends first, so a length that lies cannot ask for much memory.
    qv::Bytes Read(std::uint64_t position, std::uint64_t count) const;
    /// The same bytes without a copy where the stream holds them in memory; else they are read into `room`.
    qv::ByteSpan View(std::uint64_t position, std::uint64_t count, qv::Bytes& room) const;
    /// The number of bytes read into the buffer, as Read gives them.
    std::size_t ReadTo(std::uint64_t position, std::span<BYTE> buffer) const
    {
        return position < GetSize() ? ReadInto(position, buffer.first(std::min(buffer.size(), GetSize() - position)))
                                    : 0;
    }
    bool Holds(std::uint64_t position, std::string_view mark) const
    {
        return qv::AsChars(Read(position, mark.size())) == mark;
    }

private:
    /// Nothing where the bytes are not at hand.
    virtual std::optional<qv::ByteSpan> InMemory(std::uint64_t, std::size_t) const { return std::nullopt; }
    virtual std::size_t ReadInto(std::uint64_t position, std::span<BYTE> buffer) const = 0;
};

class TagFileStream final : public TagStream {
public:
    explicit TagFileStream(std::u16string_view path) : TagFileStream(qv::File(path)) {}
    /// A file opened for reading, or one that could not be opened.
    explicit TagFileStream(qv::File file) : m_file(std::move(file)), m_size(m_file ? m_file.Size() : 0) {}

    bool IsOpen() const { return m_file.IsOpen(); }
    std::uint64_t GetSize() const override { return m_size; }
    /// The storage failed to give bytes that the file holds, so what was read of it is not what it says.
    bool ReadFailed() const { return m_readFailed; }

private:
    /// The parsers read a tag's header and then its body: both come from one read of the start.
    static constexpr std::size_t kStartSize = 4096;

    std::optional<qv::ByteSpan> InMemory(std::uint64_t position, std::size_t count) const override;
    std::size_t ReadAt(std::uint64_t position, std::span<BYTE> buffer) const;
    /// Reads the start when first asked.
    std::size_t StartSize() const;
    std::size_t ReadInto(std::uint64_t position, std::span<BYTE> buffer) const override;

    qv::File m_file;
    std::uint64_t m_size;
    mutable std::array<BYTE, kStartSize> m_start;
    /// How much of it holds the file's start; nothing until it is read.
    mutable std::optional<std::size_t> m_startSize;
    mutable bool m_readFailed = false;
};

/// The bytes stay their owner's.
class TagMemoryStream final : public TagStream {
public:
    explicit TagMemoryStream(qv::ByteSpan bytes) : m_bytes(bytes) {}

    std::uint64_t GetSize() const override { return m_bytes.size(); }

private:
    std::optional<qv::ByteSpan> InMemory(std::uint64_t position, std::size_t count) const override
    {
        return m_bytes.subspan(position, count);
    }
    std::size_t ReadInto(std::uint64_t position, std::span<BYTE> buffer) const override;

    qv::ByteSpan m_bytes;
};
