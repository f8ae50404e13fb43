#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Pellimorne::App {

// Names of the members of an enumeration whose values run 0, 1, 2 ... in declaration order.
template <class E, size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(std::array<std::string_view, N> names) : m_names(names) {}

    static constexpr size_t Count() { return N; }
    constexpr std::string_view Name(size_t value) const { return value < N ? m_names[value] : ""; }

    // The member of that exact name; an unknown name throws std::invalid_argument, as the
    // platform's enumeration parse does.
    E Parse(std::string_view text) const {
        for (size_t i = 0; i < N; ++i)
            if (m_names[i] == text) return static_cast<E>(i);
        throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
    }

private:
    std::array<std::string_view, N> m_names;
};

}  // namespace Pellimorne::App
