/*
 * Keeps a tree of named nodes that can each hold one value, and finds them by path. The path
 * methods split the path into names and walk down child by child, from the given start node or
 * from the root when it is null; the Get calls stop at a missing name, while the GetOrAdd and
 * SetData calls create it. Nodes come from ReferencePool and go back to it with their whole
 * subtree. Shutdown() gives up the root, so calls that start there must come before it.
 */
#include "framework/core/DataNodeManager.h"

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework::DataNode {

namespace {

// Any one of these characters splits a path. The same set is banned from names, so a node's name
// always fits into one path piece.
constexpr std::string_view PathSplitSeparator = "./\\";

// The cast is unchecked: the node passed in must really be a DataNode.
DataNodeManager::DataNode* AsNode(IDataNode* node) {
    return static_cast<DataNodeManager::DataNode*>(node);
}

}  // namespace

// --- DataNode ---

bool DataNodeManager::DataNode::IsValidName(std::string_view name) {
    return !name.empty() && name.find_first_of(PathSplitSeparator) == std::string_view::npos;
}

DataNodeManager::DataNode* DataNodeManager::DataNode::Create(std::string_view name,
                                                             DataNode* parent) {
    // Checked before Acquire, so a refused name takes nothing from the pool.
    if (!IsValidName(name)) throw PellimorneFrameworkException("Name of data node is invalid.");
    DataNode* node = ReferencePool::Acquire<DataNode>();
    node->m_Name = name;
    node->m_Parent = parent;
    return node;
}

// Does not touch the parent's m_Childs: callers unlink the node first, or the parent would keep a
// pointer to a pooled node.
void DataNodeManager::DataNode::Release(DataNode* node) {
    node->m_Name.clear();
    node->m_Parent = nullptr;
    ReferencePool::Release(node);  // Clear(): the value and the subtree
}

// Recurses up to the node without a parent, so App below the root gives "<Root>.App".
std::string DataNodeManager::DataNode::FullName() const {
    return m_Parent == nullptr ? m_Name
                               : Utility::Text::Format("{0}.{1}", m_Parent->FullName(), m_Name);
}

IDataNode* DataNodeManager::DataNode::GetChild(int32_t index) const {
    return index >= 0 && index < ChildCount() ? m_Childs[static_cast<size_t>(index)] : nullptr;
}

DataNodeManager::DataNode* DataNodeManager::DataNode::FindChild(std::string_view name) const {
    // A malformed name throws, while a well-formed name that no child has gives null.
    if (!IsValidName(name)) throw PellimorneFrameworkException("Name is invalid.");
    for (DataNode* child : m_Childs)
        if (child->m_Name == name) return child;
    return nullptr;
}

IDataNode* DataNodeManager::DataNode::GetChild(std::string_view name) const {
    return FindChild(name);
}

IDataNode* DataNodeManager::DataNode::GetOrAddChild(std::string_view name) {
    // Looking first keeps sibling names unique, which lookup and removal by name rely on. It also
    // rejects a bad name before Create would.
    if (DataNode* existing = FindChild(name)) return existing;
    DataNode* node = Create(name, this);
    m_Childs.push_back(node);
    return node;
}

std::vector<IDataNode*> DataNodeManager::DataNode::GetAllChild() const {
    return std::vector<IDataNode*>(m_Childs.begin(), m_Childs.end());
}

void DataNodeManager::DataNode::GetAllChild(std::vector<IDataNode*>* results) const {
    if (results == nullptr) throw PellimorneFrameworkException("Results is invalid.");
    results->assign(m_Childs.begin(), m_Childs.end());
}

bool DataNodeManager::DataNode::RemoveChild(int32_t index) {
    if (index < 0 || index >= ChildCount()) return false;
    DataNode* child = m_Childs[static_cast<size_t>(index)];
    // Later children move down by one, so an index held from before the call may now mean another
    // child.
    m_Childs.erase(m_Childs.begin() + index);
    Release(child);
    return true;
}

bool DataNodeManager::DataNode::RemoveChild(std::string_view name) {
    DataNode* child = FindChild(name);
    if (child == nullptr) return false;
    std::erase(m_Childs, child);
    Release(child);
    return true;
}

// Release() leads back here through the pool for each child, so the subtree is emptied depth
// first. The list is swapped out beforehand, leaving this node childless while that runs. Its own
// name and parent stay.
void DataNodeManager::DataNode::Clear() {
    m_Data.reset();
    std::vector<DataNode*> childs;
    childs.swap(m_Childs);
    for (DataNode* child : childs) Release(child);
}

std::string DataNodeManager::DataNode::ToDataString() const {
    if (!m_Data) return "<Null>";
    return Utility::Text::Format("[{0}] {1}", m_Data->Type().name, m_Data->ToString());
}

std::string DataNodeManager::DataNode::ToString() const {
    return Utility::Text::Format("{0}: {1}", FullName(), ToDataString());
}

// --- DataNodeManager ---

DataNodeManager::DataNodeManager() : m_Root(DataNode::Create("<Root>", nullptr)) {}

void DataNodeManager::Shutdown() {
    // Makes a second call do nothing.
    if (m_Root == nullptr) return;
    DataNode::Release(m_Root);
    m_Root = nullptr;
}

// The results are views into the caller's text, which must outlive them. "/App//X" gives "App" and
// "X"; an empty path gives no names, so walks end at their start node.
std::vector<std::string_view> DataNodeManager::GetSplitedPath(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of(PathSplitSeparator, start);
        // The last piece runs to the end of the text; start then becomes size + 1, which ends the
        // loop.
        if (end == std::string_view::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

Variable<>* DataNodeManager::GetData(std::string_view path) const {
    return GetData(path, nullptr);
}

Variable<>* DataNodeManager::GetData(std::string_view path, IDataNode* node) const {
    IDataNode* current = GetNode(path, node);
    // A missing node is an error here, but an existing node without a value gives null.
    if (current == nullptr) {
        throw PellimorneFrameworkException(
            Utility::Text::Format("Data node is not exist, path '{0}', node '{1}'.", path,
                                  node != nullptr ? node->FullName() : std::string()));
    }
    return current->GetData();
}

void DataNodeManager::SetData(std::string_view path, std::unique_ptr<Variable<>> data) {
    SetData(path, std::move(data), nullptr);
}

void DataNodeManager::SetData(std::string_view path, std::unique_ptr<Variable<>> data,
                              IDataNode* node) {
    // Missing nodes along the path are created; a value already held by the last one is destroyed
    // and replaced.
    GetOrAddNode(path, node)->SetData(std::move(data));
}

IDataNode* DataNodeManager::GetNode(std::string_view path) const {
    return GetNode(path, nullptr);
}

IDataNode* DataNodeManager::GetNode(std::string_view path, IDataNode* node) const {
    IDataNode* current = node != nullptr ? node : m_Root;
    // The pieces are non-empty and free of separators, so GetChild does not throw for a bad name
    // here.
    for (std::string_view name : GetSplitedPath(path)) {
        current = current->GetChild(name);
        if (current == nullptr) return nullptr;
    }
    return current;
}

IDataNode* DataNodeManager::GetOrAddNode(std::string_view path) {
    return GetOrAddNode(path, nullptr);
}

IDataNode* DataNodeManager::GetOrAddNode(std::string_view path, IDataNode* node) {
    IDataNode* current = node != nullptr ? node : m_Root;
    for (std::string_view name : GetSplitedPath(path)) current = current->GetOrAddChild(name);
    return current;
}

void DataNodeManager::RemoveNode(std::string_view path) {
    RemoveNode(path, nullptr);
}

void DataNodeManager::RemoveNode(std::string_view path, IDataNode* node) {
    IDataNode* current = node != nullptr ? node : m_Root;
    // With no names in the path this stays the start node's parent, so the start node itself is
    // removed. For the root it is null and nothing happens.
    IDataNode* parent = current->Parent();
    for (std::string_view name : GetSplitedPath(path)) {
        parent = current;
        current = current->GetChild(name);
        if (current == nullptr) return;
    }
    // The name passed is the doomed node's own string. RemoveChild finishes its lookup before
    // Release clears it.
    if (parent != nullptr) AsNode(parent)->RemoveChild(current->Name());
}

void DataNodeManager::Clear() {
    m_Root->Clear();
}

}  // namespace Pellimorne::Framework::DataNode
