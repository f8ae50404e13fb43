/*
 * Builds the framework's exception with a default text, a given message, or a message plus the
 * exception that caused it.
 */
#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::Framework {

PellimorneFrameworkException::PellimorneFrameworkException()
    : std::runtime_error(
          "Exception of type 'Pellimorne.Framework.PellimorneFrameworkException' was thrown.") {}

PellimorneFrameworkException::PellimorneFrameworkException(const std::string& message)
    : std::runtime_error(message) {}

// The cause is kept apart from the message: what() returns only the message, and InnerException()
// gives the cause.
PellimorneFrameworkException::PellimorneFrameworkException(const std::string& message,
                                                           std::exception_ptr innerException)
    : std::runtime_error(message), m_InnerException(std::move(innerException)) {}

}  // namespace Pellimorne::Framework
