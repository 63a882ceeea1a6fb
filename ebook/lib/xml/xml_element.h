// A node of the tree that CQV_XMLParser builds. Names and values are bytes in the document's code page, and all
// lookups ignore letter case. Nothing here recurses, so a tree may be as deep as it likes.
#pragma once

#include "platform/types.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CQV_XMLElement {
public:
    struct Variable {
        std::string name;
        std::string value;
    };
    /// Points into the tree.
    using Value = std::optional<std::string_view>;

    explicit CQV_XMLElement(std::string_view name = {}) : m_name(name) {}
    CQV_XMLElement(const CQV_XMLElement&) = delete;
    CQV_XMLElement& operator=(const CQV_XMLElement&) = delete;
    ~CQV_XMLElement() { RemoveAllTree(); }

    const std::string& GetElementName() const { return m_name; }
    const CQV_XMLElement* GetParent() const { return m_parent; }
    std::span<const std::unique_ptr<CQV_XMLElement>> GetChildren() const { return m_children; }
    std::size_t GetChildrenNum() const { return m_children.size(); }
    std::size_t GetVariablesNum() const { return m_variables.size(); }
    std::size_t GetDataNum() const { return m_data.size(); }
    /// The number of ancestors.
    int GetDeep() const;

    void SetElementName(std::string_view name) { m_name = name; }
    CQV_XMLElement& AddChild(std::string_view name);
    void AddVariable(std::span<const Variable> variables);
    void AddData(std::u16string text) { m_data.push_back(std::move(text)); }
    /// Drops children, attributes and data.
    void RemoveAllTree();

    /// The first element of that name in document order, this one included.
    const CQV_XMLElement* GetElementRoot(std::string_view name) const;
    /// The parent of the first descendant of that name.
    const CQV_XMLElement* GetVariableRoot(std::string_view name) const;

    /// Of an attribute that is given twice, the later value.
    Value GetVariable(std::string_view attribute) const;
    /// The attribute of the index-th element that has it, among the first `element` and its siblings.
    Value GetVariable(std::string_view element, std::string_view attribute, std::size_t index) const;
    /// The wanted attribute, provided that another one has the matching name and value.
    Value GetVariable(std::string_view matchAttribute, std::string_view matchValue, std::string_view wanted) const;
    /// The same, of the first that matches among the first `element` and its siblings.
    Value GetVariable(std::string_view element, std::string_view matchAttribute, std::string_view matchValue,
                      std::string_view wanted) const;
    /// Whether an attribute other than `skip` has that name and value.
    bool ExistVariable(std::string_view attribute, std::string_view value, const Variable* skip = nullptr) const;

    /// A piece of the element's text, which the parser records for titles only. Empty when there is none.
    std::u16string_view GetCHildDataByIdx(std::size_t index) const;
    /// The same, with the carriage returns that set off a break, a paragraph or a heading.
    std::u16string GetData(std::size_t index) const;
    /// The same, of the first element of that name.
    std::u16string GetData(std::string_view element, std::size_t index) const;
    static bool IsTitle(std::string_view name) { return name.starts_with('h') || name.starts_with('H'); }

    /// The code page that this element declares, if it is a meta element.
    std::optional<UINT> GetCodePage() const;

private:
    const CQV_XMLElement* FindDescendant(std::string_view name) const;

    std::string m_name;
    CQV_XMLElement* m_parent = nullptr;
    std::vector<std::unique_ptr<CQV_XMLElement>> m_children;
    std::vector<Variable> m_variables;
    std::vector<std::u16string> m_data;
};
