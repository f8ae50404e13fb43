#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Pellimorne::Debugger {

class Debugger;

// The three command markers: where a command of the debugger class shows.
struct DebuggerButtonDebugAttribute {
    std::string Description;
    int32_t Priority = 0;
};
struct DebuggerCodeDebugAttribute {
    std::string CustomCode;
    std::string Description;
    int32_t Priority = 0;
};
struct DebuggerSelectDebugAttribute {
    std::string Description;
    int32_t Priority = 0;
};

// Conversion of a typed word to a command parameter: the type's name as messages show it and
// a reader that throws std::invalid_argument with the reason when the word does not fit.
template <class T>
struct DebuggerParam;

template <>
struct DebuggerParam<int32_t> {
    static constexpr const char* kTypeName = "Int32";
    static int32_t Convert(std::string_view text);
};
template <>
struct DebuggerParam<int64_t> {
    static constexpr const char* kTypeName = "Int64";
    static int64_t Convert(std::string_view text);
};
template <>
struct DebuggerParam<float> {
    static constexpr const char* kTypeName = "Single";
    static float Convert(std::string_view text);
};
template <>
struct DebuggerParam<double> {
    static constexpr const char* kTypeName = "Double";
    static double Convert(std::string_view text);
};
template <>
struct DebuggerParam<bool> {
    static constexpr const char* kTypeName = "Boolean";
    static bool Convert(std::string_view text);
};
template <>
struct DebuggerParam<std::string> {
    static constexpr const char* kTypeName = "String";
    static std::string Convert(std::string_view text) { return std::string(text); }
};

// A public operation of a debugger class with its markers: what reflection finds on the class.
struct DebuggerCommand {
    std::string Name;
    std::vector<std::string> ParameterTypeNames;
    // Converts each word to its parameter (throws std::invalid_argument naming the reason).
    std::vector<std::function<std::any(std::string_view)>> Converters;
    std::function<void(Debugger&, const std::vector<std::any>&)> Invoke;
    std::optional<DebuggerButtonDebugAttribute> Button;
    std::optional<DebuggerCodeDebugAttribute> Code;
    std::optional<DebuggerSelectDebugAttribute> Select;
};

// The commands a debugger class declares, then those of its base class: the class's operations
// in discovery order. Each class keeps one, filled in declaration order, in place of reflection.
class DebuggerType {
public:
    DebuggerType(std::string name, const DebuggerType* base)
        : m_name(std::move(name)), m_base(base) {}

    const std::string& Name() const { return m_name; }

    template <class C, class... A>
    DebuggerType& Add(std::string name, void (C::*method)(A...),
                      std::optional<DebuggerButtonDebugAttribute> button,
                      std::optional<DebuggerCodeDebugAttribute> code = std::nullopt,
                      std::optional<DebuggerSelectDebugAttribute> select = std::nullopt) {
        DebuggerCommand c;
        c.Name = std::move(name);
        (c.ParameterTypeNames.push_back(DebuggerParam<std::decay_t<A>>::kTypeName), ...);
        (c.Converters.push_back([](std::string_view word) -> std::any {
            return DebuggerParam<std::decay_t<A>>::Convert(word);
        }),
         ...);
        c.Invoke = [method](Debugger& d, const std::vector<std::any>& args) {
            CallWith<C, A...>(d, method, args, std::index_sequence_for<A...>{});
        };
        c.Button = std::move(button);
        c.Code = std::move(code);
        c.Select = std::move(select);
        m_commands.push_back(std::move(c));
        return *this;
    }

    // This class's commands, then its base classes'.
    std::vector<const DebuggerCommand*> Commands() const {
        std::vector<const DebuggerCommand*> out;
        for (const DebuggerType* t = this; t != nullptr; t = t->m_base)
            for (const DebuggerCommand& c : t->m_commands) out.push_back(&c);
        return out;
    }

private:
    template <class C, class... A, size_t... I>
    static void CallWith(Debugger& d, void (C::*method)(A...), const std::vector<std::any>& args,
                         std::index_sequence<I...>) {
        C& self = dynamic_cast<C&>(d);
        (self.*method)(std::any_cast<std::decay_t<A>>(args.at(I))...);
    }

    std::string m_name;
    const DebuggerType* m_base;
    std::vector<DebuggerCommand> m_commands;
};

}  // namespace Pellimorne::Debugger
