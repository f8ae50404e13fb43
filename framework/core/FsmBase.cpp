/*
 * Builds a machine's full name by pairing its owner type with its own name.
 */
#include "framework/core/FsmBase.h"

#include "framework/core/TypeNamePair.h"

namespace Pellimorne::Framework::Fsm {

std::string FsmBase::FullName() const {
    return TypeNamePair(OwnerType(), m_Name).ToString();
}

}  // namespace Pellimorne::Framework::Fsm
