#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Pellimorne::Framework {

// The framework's exception: every programming error inside the framework is raised as this type
// with a fixed English message.
class PellimorneFrameworkException : public std::runtime_error {
public:
    PellimorneFrameworkException();
    explicit PellimorneFrameworkException(const std::string& message);
    PellimorneFrameworkException(const std::string& message, std::exception_ptr innerException);

    const std::exception_ptr& InnerException() const { return m_InnerException; }

private:
    std::exception_ptr m_InnerException;
};

}  // namespace Pellimorne::Framework
