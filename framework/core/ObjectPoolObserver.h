/*
 * Keeps a snapshot of pool sizes in three parallel lists, where one index stands for one
 * registered pool. The counts are taken at registration and change only when UpdateState is
 * called.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "framework/core/ICountObserverAble.h"

namespace Pellimorne::Framework::ObjectPool {

// A debugging component listing the counts of the pools registered with it.
class ObjectPoolObserver : public Engine::Behaviour {
    PELLI_COMPONENT(ObjectPoolObserver, "Pellimorne.Framework.ObjectPool.ObjectPoolObserver")
public:
    void AddObserverObject(const std::string& name, ICountObserverAble* obj) {
        m_PoolTypeArray.push_back(name);
        m_PoolCount.push_back(obj != nullptr ? obj->CurrentCount() : 0);
        // A null entry is stored too, which keeps the indexes aligned; its count stays 0. The
        // pointers are not owned and must stay valid for as long as UpdateState is called.
        m_ObserverObjectList.push_back(obj);
    }

    void UpdateState() {
        for (size_t i = 0; i < m_ObserverObjectList.size(); ++i)
            if (m_ObserverObjectList[i] != nullptr)
                m_PoolCount[i] = m_ObserverObjectList[i]->CurrentCount();
    }

    std::vector<std::string> m_PoolTypeArray;
    std::vector<int32_t> m_PoolCount;
    std::vector<ICountObserverAble*> m_ObserverObjectList;
};

}  // namespace Pellimorne::Framework::ObjectPool
