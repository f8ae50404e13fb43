/*
 * Implements a doubly linked list that recycles its nodes, and a read view over part of such a
 * list. Add calls take a node from the cache or allocate one, then link it; Remove calls unlink
 * the node, reset its value and queue it for reuse. Each node records the list it is in, and that
 * mark is what the list checks before it works on a node passed in by a caller. Iterators and
 * ranges only point at nodes and own nothing.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/RingQueue.h"

namespace Pellimorne::Framework {

// Declared early because the node befriends the list and points back to it.
template <class T>
class PellimorneFrameworkLinkedList;

// A node of a PellimorneFrameworkLinkedList: its value and its neighbours.
template <class T>
class LinkedListNode {
public:
    LinkedListNode() = default;
    explicit LinkedListNode(T value) : m_Value(std::move(value)) {}

    T& Value() { return m_Value; }
    const T& Value() const { return m_Value; }
    void SetValue(T value) { m_Value = std::move(value); }
    // Null at the end of the list, and also for a node that is in no list.
    LinkedListNode* Next() const { return m_Next; }
    LinkedListNode* Previous() const { return m_Previous; }
    const PellimorneFrameworkLinkedList<T>* List() const { return m_List; }

private:
    friend class PellimorneFrameworkLinkedList<T>;
    T m_Value{};
    LinkedListNode* m_Previous = nullptr;
    LinkedListNode* m_Next = nullptr;
    // Null while the node is cached or not yet added; set and cleared only by Link and Unlink.
    const PellimorneFrameworkLinkedList<T>* m_List = nullptr;
};

// Walks values from a node up to, not including, a terminal node (or the list's end).
template <class T>
class LinkedListIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    // Equal node and terminal mean an empty walk. The end is represented by a null node, so the
    // terminal is turned into null here and in operator++.
    LinkedListIterator(LinkedListNode<T>* node, LinkedListNode<T>* terminal)
        : m_node(node == terminal ? nullptr : node), m_terminal(terminal) {}
    T& operator*() const { return m_node->Value(); }
    LinkedListIterator& operator++() {
        // The step reads the current node's link, so that node must still be in the list. To
        // remove while walking, fetch the next node first.
        m_node = m_node->Next();
        if (m_node == m_terminal) m_node = nullptr;
        return *this;
    }
    // Only the position is compared, so an end iterator matches whatever its terminal is.
    bool operator==(const LinkedListIterator& o) const { return m_node == o.m_node; }

private:
    LinkedListNode<T>* m_node;
    LinkedListNode<T>* m_terminal;
};

// A doubly linked list that keeps removed nodes in a first-in first-out cache and reuses them, so
// adding and removing allocate nothing once warmed up.
template <class T>
class PellimorneFrameworkLinkedList {
public:
    using Node = LinkedListNode<T>;

    PellimorneFrameworkLinkedList() = default;
    // Copying is barred because the list owns its nodes through raw pointers and each node points
    // back to its list.
    PellimorneFrameworkLinkedList(const PellimorneFrameworkLinkedList&) = delete;
    PellimorneFrameworkLinkedList& operator=(const PellimorneFrameworkLinkedList&) = delete;
    ~PellimorneFrameworkLinkedList() {
        // The order matters: Clear only moves the nodes into the cache, and ClearCachedNodes then
        // deletes them.
        Clear();
        ClearCachedNodes();
    }

    size_t Count() const { return m_Count; }
    size_t CachedNodeCount() const { return m_CachedNodes.Count(); }
    Node* First() const { return m_First; }
    Node* Last() const { return m_Last; }

    Node* Add(T value) { return AddLast(std::move(value)); }
    // On an empty list m_First is null, and InsertBefore then links the node as the only one.
    Node* AddFirst(T value) { return InsertBefore(m_First, Acquire(std::move(value))); }
    Node* AddLast(T value) { return InsertAfter(m_Last, Acquire(std::move(value))); }
    Node* AddBefore(Node* node, T value) {
        return InsertBefore(Checked(node), Acquire(std::move(value)));
    }
    Node* AddAfter(Node* node, T value) {
        return InsertAfter(Checked(node), Acquire(std::move(value)));
    }

    // The same with a node made by the caller; the list takes it over.
    void AddFirst(std::unique_ptr<Node> newNode) {
        InsertBefore(m_First, Adopt(std::move(newNode)));
    }
    void AddLast(std::unique_ptr<Node> newNode) { InsertAfter(m_Last, Adopt(std::move(newNode))); }
    void AddBefore(Node* node, std::unique_ptr<Node> newNode) {
        InsertBefore(Checked(node), Adopt(std::move(newNode)));
    }
    void AddAfter(Node* node, std::unique_ptr<Node> newNode) {
        InsertAfter(Checked(node), Adopt(std::move(newNode)));
    }

    // Removes only the first equal value and returns false when there is none.
    bool Remove(const T& value) {
        Node* node = Find(value);
        if (node == nullptr) return false;
        Remove(node);
        return true;
    }

    // After this call the node belongs to the cache, and a later Add may hand it out with another
    // value, so callers should drop their pointer to it.
    void Remove(Node* node) {
        Unlink(Checked(node));
        Release(node);
    }

    void RemoveFirst() {
        if (m_First == nullptr) throw PellimorneFrameworkException("First is invalid.");
        Remove(m_First);
    }

    void RemoveLast() {
        if (m_Last == nullptr) throw PellimorneFrameworkException("Last is invalid.");
        Remove(m_Last);
    }

    // Frees no nodes: all go to the cache. Call ClearCachedNodes as well to give the memory back.
    void Clear() {
        while (m_First != nullptr) Remove(m_First);
    }

    void ClearCachedNodes() {
        while (!m_CachedNodes.Empty()) delete m_CachedNodes.Dequeue();
    }

    bool Contains(const T& value) const { return Find(value) != nullptr; }

    Node* Find(const T& value) const {
        for (Node* n = m_First; n != nullptr; n = n->m_Next)
            if (n->m_Value == value) return n;
        return nullptr;
    }

    Node* FindLast(const T& value) const {
        for (Node* n = m_Last; n != nullptr; n = n->m_Previous)
            if (n->m_Value == value) return n;
        return nullptr;
    }

    // Copies the values in order into `array` from `index` on.
    void CopyTo(std::span<T> array, size_t index) const {
        // The first test keeps the subtraction from wrapping below zero. With 5 slots, index 3 and
        // 3 values, 5 - 3 = 2 is less than 3, so it throws before anything is copied.
        if (index > array.size() || array.size() - index < m_Count)
            throw PellimorneFrameworkException("Array is invalid.");
        for (Node* n = m_First; n != nullptr; n = n->m_Next) array[index++] = n->m_Value;
    }

    using Iterator = LinkedListIterator<T>;
    Iterator begin() const { return Iterator(m_First, nullptr); }
    Iterator end() const { return Iterator(nullptr, nullptr); }

private:
    // Rejects null, a node of another list and a removed node still in the cache, whose m_List is
    // null.
    Node* Checked(Node* node) const {
        if (node == nullptr || node->m_List != this)
            throw PellimorneFrameworkException("Node is invalid.");
        return node;
    }

    Node* Acquire(T value) {
        // The queue returns the node that was released longest ago.
        Node* node = m_CachedNodes.Empty() ? new Node() : m_CachedNodes.Dequeue();
        node->m_Value = std::move(value);
        return node;
    }

    // Accepts only a node that is in no list. Ownership leaves the unique_ptr after the check, so
    // a rejected node is never taken over.
    Node* Adopt(std::unique_ptr<Node> node) {
        if (node == nullptr || node->m_List != nullptr)
            throw PellimorneFrameworkException("Node is invalid.");
        return node.release();
    }

    void Release(Node* node) {
        // Overwriting the value drops whatever it held, so a cached node does not keep resources
        // alive. T must therefore be default constructible.
        node->m_Value = T();
        m_CachedNodes.Enqueue(node);
    }

    // A null position means the end of the list. AddFirst passes null only when the list is empty,
    // where both ends are the same place.
    Node* InsertBefore(Node* at, Node* node) {
        return at == nullptr ? Link(m_Last, nullptr, node) : Link(at->m_Previous, at, node);
    }

    // Mirrors InsertBefore: a null position means the front, which AddLast reaches only on an
    // empty list.
    Node* InsertAfter(Node* at, Node* node) {
        return at == nullptr ? Link(nullptr, m_First, node) : Link(at, at->m_Next, node);
    }

    // Puts the node between two neighbours (null at either end of the list).
    Node* Link(Node* previous, Node* next, Node* node) {
        // Linking X between A and B sets A's next and B's previous to X. Where a neighbour is
        // null, m_First or m_Last is set instead, so the first node of an empty list becomes both.
        node->m_List = this;
        node->m_Previous = previous;
        node->m_Next = next;
        (previous != nullptr ? previous->m_Next : m_First) = node;
        (next != nullptr ? next->m_Previous : m_Last) = node;
        ++m_Count;
        return node;
    }

    // Expects a node of this list, which Remove ensures through Checked. A missing neighbour means
    // the node was at that end, so m_First or m_Last moves inward.
    void Unlink(Node* node) {
        if (node->m_Previous != nullptr) {
            node->m_Previous->m_Next = node->m_Next;
        } else {
            m_First = node->m_Next;
        }
        if (node->m_Next != nullptr) {
            node->m_Next->m_Previous = node->m_Previous;
        } else {
            m_Last = node->m_Previous;
        }
        node->m_Previous = node->m_Next = nullptr;
        // Clearing the mark makes Checked refuse the node until it is linked again.
        node->m_List = nullptr;
        --m_Count;
    }

    Node* m_First = nullptr;
    Node* m_Last = nullptr;
    size_t m_Count = 0;
    // Owns the removed nodes as raw pointers; they are deleted only by ClearCachedNodes.
    RingQueue<Node*> m_CachedNodes;
};

// The nodes from m_First up to, not including, m_Terminal (or the list's end).
template <class T>
class PellimorneFrameworkLinkedListRange {
public:
    using Node = LinkedListNode<T>;

    // Makes an invalid range: Count gives 0, Contains gives false and begin throws.
    PellimorneFrameworkLinkedListRange() = default;
    PellimorneFrameworkLinkedListRange(Node* first, Node* terminal)
        : m_First(first), m_Terminal(terminal) {
        // A range must hold at least one node and needs a real node as its terminal, so it cannot
        // be built to run to the list's end by passing null.
        if (first == nullptr || terminal == nullptr || first == terminal)
            throw PellimorneFrameworkException("Range is invalid.");
    }

    bool IsValid() const {
        return m_First != nullptr && m_Terminal != nullptr && m_First != m_Terminal;
    }
    Node* First() const { return m_First; }
    Node* Terminal() const { return m_Terminal; }

    // Walks the nodes on each call, so the result follows changes to the list. In a list 1, 2, 3,
    // 4 with first at 2 and terminal at 4, it counts 2.
    size_t Count() const {
        if (!IsValid()) return 0;
        size_t n = 0;
        // The null test ends the walk at the list's end if the terminal is not found after the
        // first node.
        for (Node* c = m_First; c != nullptr && c != m_Terminal; c = c->Next()) ++n;
        return n;
    }

    bool Contains(const T& value) const {
        for (Node* c = m_First; c != nullptr && c != m_Terminal; c = c->Next())
            if (c->Value() == value) return true;
        return false;
    }

    using Iterator = LinkedListIterator<T>;
    Iterator begin() const {
        if (!IsValid()) throw PellimorneFrameworkException("Range is invalid.");
        return Iterator(m_First, m_Terminal);
    }
    // Does not check validity; begin does, so looping over a default range throws there.
    Iterator end() const { return Iterator(nullptr, m_Terminal); }

private:
    Node* m_First = nullptr;
    Node* m_Terminal = nullptr;
};

}  // namespace Pellimorne::Framework
