#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What stands in for one Java class or object of the phone's side: it answers method calls by
// name. Unknown methods answer an empty value.
class AndroidJavaStandIn {
public:
    virtual ~AndroidJavaStandIn() = default;
    virtual std::any Call(std::string_view method, const std::vector<std::any>& args) = 0;
};

// A handle on a Java object; null when nothing stands behind it.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::shared_ptr<AndroidJavaStandIn> target)
        : m_target(std::move(target)) {}

    bool IsNull() const { return m_target == nullptr; }
    // Calls a method with text arguments; a null handle logs and does nothing.
    template <class... A>
    void Call(std::string_view method, const A&... args) {
        Invoke(method, {std::any(std::string(args))...});
    }
    std::any Invoke(std::string_view method, const std::vector<std::any>& args);

protected:
    std::shared_ptr<AndroidJavaStandIn> m_target;
};

// A handle on a Java class by its full name, resolved to the stand-in registered under that name.
class AndroidJavaClass : public AndroidJavaObject {
public:
    explicit AndroidJavaClass(const std::string& className);
    // A static method that returns an object ("getInstance").
    AndroidJavaObject CallStaticObject(std::string_view method,
                                       const std::vector<std::any>& args = {});
};

// The registered stand-ins by class name. The engine's own (the ad provider) are there from the
// start; tests may put others in their place.
class AndroidJava {
public:
    using Factory = std::function<std::shared_ptr<AndroidJavaStandIn>()>;
    static void Register(const std::string& className, Factory factory);
    static std::shared_ptr<AndroidJavaStandIn> Resolve(const std::string& className);
};

}  // namespace Engine
