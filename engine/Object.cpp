/*
 * Gives each Object a slot in one process-wide table and answers whether a slot and generation
 * still name a living object. The constructor reuses a freed slot or appends one, and copies its
 * generation; the destructor empties the slot and raises the generation, so handles made earlier
 * stop resolving.
 */
#include "engine/Object.h"

#include <vector>

namespace Engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
    size_t live = 0;
    uint64_t nextInstanceId = 1;
};
SlotTable& Table() {
    // Never destroyed: scene objects and handlers may still use it while the process exits.
    static SlotTable& table = *new SlotTable();
    return table;
}
}  // namespace

Object::Object() {
    SlotTable& t = Table();
    if (!t.freeList.empty()) {
        m_slot = t.freeList.back();
        t.freeList.pop_back();
    } else {
        m_slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    // Taken after push_back, which may move the slots in memory.
    Slot& s = t.slots[m_slot];
    s.object = this;
    m_generation = s.generation;
    m_instanceId = t.nextInstanceId++;
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[m_slot];
    s.object = nullptr;
    // An object in slot 3 with generation 1 leaves 2 behind: the next owner is (3, 2), and an old
    // Ref holding (3, 1) reads null.
    ++s.generation;
    t.freeList.push_back(m_slot);
    --t.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    SlotTable& t = Table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveObjectCount() {
    return Table().live;
}

}  // namespace Engine
