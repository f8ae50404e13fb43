#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

template <class Sig>
class Delegate;

// A callable that can be compared, so that "remove this handler" finds the handler it was given:
// two delegates are equal when they call the same member function on the same object, or the same
// free function. A delegate made from a lambda is equal only to its own copies.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(R (*fn)(Args...)) {
        if (fn == nullptr) return;
        m_kind = Kind::Free;
        m_fn = fn;
        static_assert(sizeof(fn) <= kKeySize);
        std::memcpy(m_key, &fn, sizeof(fn));
    }

    template <class C>
    Delegate(C* object, R (C::*method)(Args...)) {
        BindMember(object, method);
    }

    template <class C>
    Delegate(const C* object, R (C::*method)(Args...) const) {
        BindMember(object, method);
    }

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_pointer_v<std::decay_t<F>> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& callable) : m_fn(std::forward<F>(callable)) {
        m_kind = Kind::Lambda;
        uint64_t id = NextLambdaId();
        std::memcpy(m_key, &id, sizeof(id));
    }

    R operator()(Args... args) const { return m_fn(std::forward<Args>(args)...); }

    explicit operator bool() const { return m_kind != Kind::Empty; }

    // The object a member delegate calls, or null.
    const void* Target() const { return m_target; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.m_kind == b.m_kind && a.m_target == b.m_target &&
               a.m_methodType == b.m_methodType && std::memcmp(a.m_key, b.m_key, kKeySize) == 0;
    }
    friend bool operator!=(const Delegate& a, const Delegate& b) { return !(a == b); }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return !a; }

private:
    enum class Kind : uint8_t { Empty, Free, Member, Lambda };
    static constexpr size_t kKeySize = 2 * sizeof(void*) + sizeof(ptrdiff_t);

    static uint64_t NextLambdaId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    template <class C, class M>
    void BindMember(C* object, M method) {
        if (object == nullptr || method == nullptr) return;
        static_assert(sizeof(M) <= kKeySize, "member pointer too large");
        m_kind = Kind::Member;
        m_target = static_cast<const void*>(object);
        m_methodType = std::type_index(typeid(M));
        std::memcpy(m_key, &method, sizeof(M));
        m_fn = [object, method](Args... args) -> R {
            return (object->*method)(std::forward<Args>(args)...);
        };
    }

    std::function<R(Args...)> m_fn;
    Kind m_kind = Kind::Empty;
    const void* m_target = nullptr;
    std::type_index m_methodType = std::type_index(typeid(void));
    unsigned char m_key[kKeySize] = {};
};

// An ordered list of delegates: += appends, -= removes the last equal entry, and invocation runs
// over a snapshot, so handlers may add or remove handlers while it runs. The list is copy-on-write:
// invoking never allocates.
template <class Sig>
class MulticastDelegate;

template <class R, class... Args>
class MulticastDelegate<R(Args...)> {
public:
    using DelegateType = Delegate<R(Args...)>;
    using List = std::vector<DelegateType>;

    MulticastDelegate& operator+=(DelegateType d) {
        if (!d) return *this;
        auto next = m_list ? std::make_shared<List>(*m_list) : std::make_shared<List>();
        next->push_back(std::move(d));
        m_list = std::move(next);
        return *this;
    }

    MulticastDelegate& operator-=(const DelegateType& d) {
        if (!m_list) return *this;
        for (size_t i = m_list->size(); i-- > 0;) {
            if ((*m_list)[i] == d) {
                auto next = std::make_shared<List>(*m_list);
                next->erase(next->begin() + static_cast<ptrdiff_t>(i));
                m_list = next->empty() ? nullptr : std::move(next);
                break;
            }
        }
        return *this;
    }

    // C#-style invocation: runs every handler in order and returns the last handler's result.
    R Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = m_list;
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (const auto& d : *snapshot) d(args...);
        } else {
            R result{};
            if (!snapshot) return result;
            for (const auto& d : *snapshot) result = d(args...);
            return result;
        }
    }
    R operator()(Args... args) const { return Invoke(std::forward<Args>(args)...); }

    bool Contains(const DelegateType& d) const {
        if (!m_list) return false;
        for (const auto& e : *m_list)
            if (e == d) return true;
        return false;
    }
    size_t Count() const { return m_list ? m_list->size() : 0; }
    bool Empty() const { return Count() == 0; }
    explicit operator bool() const { return !Empty(); }
    void Clear() { m_list.reset(); }
    List GetInvocationList() const { return m_list ? *m_list : List{}; }

private:
    std::shared_ptr<const List> m_list;
};

// Binds a member function: MakeDelegate(this, &MainWindow::OnRefresh).
template <class C, class R, class... Args>
Delegate<R(Args...)> MakeDelegate(C* object, R (C::*method)(Args...)) {
    return Delegate<R(Args...)>(object, method);
}
template <class C, class R, class... Args>
Delegate<R(Args...)> MakeDelegate(const C* object, R (C::*method)(Args...) const) {
    return Delegate<R(Args...)>(object, method);
}

}  // namespace Engine
