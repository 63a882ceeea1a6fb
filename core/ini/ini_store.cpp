/*
 * Holds one INI text with its path and index, either in a string of its own or, after Share(), in
 * a block that several stores reach through one slot. Publish() raises the slot's version, and
 * lock() compares it with the last one seen to rebuild a stale view. Set() and Clear() take no
 * lock themselves.
 */
#include "core/ini/ini_store.h"

#include <utility>

namespace qv {

void IniStore::Share(SharedIniText& slot, IniFile::Allocate allocate, IniFile::Free free)
{
    View({}, {});
    m_ownText = {};
    m_slot = &slot;
    m_allocate = allocate;
    m_free = free;
    m_seenVersion.reset();
}

void IniStore::lock()
{
    if (!m_slot)
        return;
    m_slot->mutex.lock();
    if (m_seenVersion != m_slot->version)
        ViewPublished();
}

void IniStore::unlock()
{
    if (m_slot)
        m_slot->mutex.unlock();
}

bool IniStore::Set(std::string text, std::u16string path)
{
    if (!m_slot) {
        m_ownText = std::move(text);
        View(m_ownText, std::move(path));
        return true;
    }
    // The extra byte gives even an empty text a non-null block, so IsOpen() can tell it from a
    // cleared store.
    auto* block = static_cast<char*>(m_allocate(text.size() + 1));
    if (!block)
        return false;
    text.copy(block, text.size());
    Publish(block, text.size(), path);
    return true;
}

void IniStore::Clear()
{
    if (m_slot) {
        Publish(nullptr, 0, {});
    } else {
        // The view goes first, because it points into the string released next.
        View({}, {});
        std::string().swap(m_ownText);
    }
}

void IniStore::View(std::string_view text, std::u16string path)
{
    m_text = text;
    m_path = std::move(path);
    m_index = IniIndex(text, m_brackets);
}

void IniStore::Publish(char* text, std::size_t size, std::u16string_view path)
{
    // In this order the slot makes sense after every store, should this process be killed.
    ++m_slot->version;
    m_slot->size = 0;
    char* old = std::exchange(m_slot->text, text);
    m_slot->size = size;
    m_slot->path = path;
    if (old)
        m_free(old);
    ViewPublished();
}

void IniStore::ViewPublished()
{
    m_seenVersion = m_slot->version;
    View({m_slot->text, m_slot->size}, m_slot->path.str());
}

} // namespace qv
