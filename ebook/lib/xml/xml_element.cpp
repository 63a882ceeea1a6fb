/*
 * Builds, searches and tears down a tree in which each element owns its children and points back
 * to its parent. FindDescendant does the walking for the searches by element name; the attribute
 * and data lookups then work on the element found or on its parent's children. Returned views and
 * pointers refer to the tree's own storage, so they must not be used after that part is changed or
 * removed.
 */
#include "ebook/lib/xml/xml_element.h"

#include "core/util/log.h"
#include "ebook/lib/xml/xml_text.h"
#include "platform/text/case.h"

#include <algorithm>

using qv::EqualsNoCase;

int CQV_XMLElement::GetDeep() const
{
    int depth = 0;
    for (const CQV_XMLElement* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
        ++depth;
    return depth;
}

CQV_XMLElement& CQV_XMLElement::AddChild(std::string_view name)
{
    // The reference stays valid as more children are added, because the vector moves pointers and
    // not elements. GetDeep and RemoveAllTree rely on the parent link.
    CQV_XMLElement& child = *m_children.emplace_back(std::make_unique<CQV_XMLElement>(name));
    child.m_parent = this;
    return child;
}

void CQV_XMLElement::AddVariable(std::span<const Variable> variables)
{
    m_variables.insert(m_variables.end(), variables.begin(), variables.end());
}

void CQV_XMLElement::RemoveAllTree()
{
    // Only leaves are destroyed, so that the destructors do not nest.
    for (CQV_XMLElement* node = this; !m_children.empty();) {
        while (!node->m_children.empty())
            node = node->m_children.back().get();
        node = node->m_parent;
        node->m_children.pop_back();
    }
    m_variables.clear();
    m_data.clear();
}

const CQV_XMLElement* CQV_XMLElement::FindDescendant(std::string_view name) const
{
    // One span of unvisited siblings for each level, which gives document order: with children a,
    // holding c, and b, the visits are a, c, b.
    std::vector unvisited{GetChildren()};
    while (!unvisited.empty()) {
        auto& siblings = unvisited.back();
        if (siblings.empty()) {
            unvisited.pop_back();
            continue;
        }
        const CQV_XMLElement& node = *siblings.front();
        if (EqualsNoCase(node.m_name, name))
            return &node;
        // Must come before the push, which may reallocate the vector and leave `siblings`
        // dangling.
        siblings = siblings.subspan(1);
        unvisited.push_back(node.GetChildren());
    }
    return nullptr;
}

const CQV_XMLElement* CQV_XMLElement::GetElementRoot(std::string_view name) const
{
    return EqualsNoCase(m_name, name) ? this : FindDescendant(name);
}

const CQV_XMLElement* CQV_XMLElement::GetVariableRoot(std::string_view name) const
{
    const CQV_XMLElement* descendant = FindDescendant(name);
    return descendant ? descendant->m_parent : nullptr;
}

CQV_XMLElement::Value CQV_XMLElement::GetVariable(std::string_view attribute) const
{
    // The last of attributes that share a name counts.
    const auto found = std::find_if(m_variables.rbegin(), m_variables.rend(),
                                    [&](const Variable& variable) { return EqualsNoCase(variable.name, attribute); });
    return found != m_variables.rend() ? Value(found->value) : std::nullopt;
}

CQV_XMLElement::Value CQV_XMLElement::GetVariable(std::string_view element, std::string_view attribute,
                                                  std::size_t index) const
{
    if (const CQV_XMLElement* parent = index < m_children.size() ? GetVariableRoot(element) : nullptr) {
        for (const auto& child : parent->m_children) {
            // The index counts down only at children that have the attribute, whatever their
            // names. With index 1 and the values x, none and y, the result is y.
            if (const Value value = child->GetVariable(attribute); value && index-- == 0)
                return value;
        }
    }
    return std::nullopt;
}

CQV_XMLElement::Value CQV_XMLElement::GetVariable(std::string_view matchAttribute, std::string_view matchValue,
                                                  std::string_view wanted) const
{
    // The variable itself is skipped as a match, so when both names are the same, a second
    // attribute of that name must hold the value.
    const auto found = std::find_if(m_variables.rbegin(), m_variables.rend(), [&](const Variable& variable) {
        return EqualsNoCase(variable.name, wanted) && ExistVariable(matchAttribute, matchValue, &variable);
    });
    return found != m_variables.rend() ? Value(found->value) : std::nullopt;
}

CQV_XMLElement::Value CQV_XMLElement::GetVariable(std::string_view element, std::string_view matchAttribute,
                                                  std::string_view matchValue, std::string_view wanted) const
{
    if (const CQV_XMLElement* parent = GetVariableRoot(element)) {
        for (const auto& child : parent->m_children) {
            if (const Value value = child->GetVariable(matchAttribute, matchValue, wanted))
                return value;
        }
    }
    return std::nullopt;
}

bool CQV_XMLElement::ExistVariable(std::string_view attribute, std::string_view value, const Variable* skip) const
{
    for (const Variable& variable : m_variables) {
        if (&variable != skip && EqualsNoCase(variable.name, attribute) && EqualsNoCase(variable.value, value))
            return true;
    }
    return false;
}

std::u16string_view CQV_XMLElement::GetCHildDataByIdx(std::size_t index) const
{
    return index < m_data.size() ? m_data[index] : std::u16string_view();
}

std::u16string CQV_XMLElement::GetData(std::size_t index) const
{
    if (index >= m_data.size()) {
        qv::Log("CQV_XMLElement::GetData() Wront ID:total=%d,ID=%d\r\n", m_data.size(), index);
        return {};
    }
    // Text Hi comes back as \rHi\r from a p, \rHi from a br and Hi\r from an h1.
    const bool paragraph = EqualsNoCase(m_name, "p");
    const bool breakBefore = paragraph || EqualsNoCase(m_name, "br");
    const bool breakAfter = paragraph || IsTitle(m_name);
    return (breakBefore ? u"\r" : u"") + m_data[index] + (breakAfter ? u"\r" : u"");
}

std::u16string CQV_XMLElement::GetData(std::string_view element, std::size_t index) const
{
    const CQV_XMLElement* node = GetElementRoot(element);
    return node ? node->GetData(index) : std::u16string();
}

std::optional<UINT> CQV_XMLElement::GetCodePage() const
{
    if (!EqualsNoCase(m_name, "meta"))
        return std::nullopt;
    // The first of these attributes that is present decides, and `content` is then not looked at.
    for (const char* attribute : {"charset", "encoding"}) {
        if (const Value name = GetVariable(attribute))
            return qv::xml::CodePageByName(*name);
    }
    return qv::xml::DeclaredCodePage(GetVariable("content").value_or(""), "charset");
}
