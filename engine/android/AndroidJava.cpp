/*
 * Lets engine code call Java classes by name, with C++ objects answering in their place. Creating
 * an AndroidJavaClass looks its name up in a registry of factories, and calls on the handle go
 * through Invoke to the object the factory returned. A name without a usable factory leaves the
 * handle null; its calls log an error and return an empty value.
 */
#include "engine/android/AndroidJava.h"

#include <map>

#include "engine/Debug.h"
#include "engine/android/AdProviderStandIn.h"

namespace Engine {

namespace {

std::map<std::string, AndroidJava::Factory, std::less<>>& Registry() {
    static std::map<std::string, AndroidJava::Factory, std::less<>> registry{
        {AdProviderStandIn::kClassName, [] { return AdProviderStandIn::ClassStandIn(); }},
    };
    return registry;
}

}  // namespace

std::any AndroidJavaObject::Invoke(std::string_view method, const std::vector<std::any>& args) {
    if (m_target == nullptr) {
        Debug::LogError("Java call " + std::string(method) + " on a null object");
        return {};
    }
    return m_target->Call(method, args);
}

AndroidJavaClass::AndroidJavaClass(const std::string& className)
    : AndroidJavaObject(AndroidJava::Resolve(className)) {
    if (m_target == nullptr) Debug::LogError("no Java class " + className);
}

AndroidJavaObject AndroidJavaClass::CallStaticObject(std::string_view method,
                                                     const std::vector<std::any>& args) {
    std::any result = Invoke(method, args);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an empty
    // or different result becomes a null handle.
    if (auto* object = std::any_cast<std::shared_ptr<AndroidJavaStandIn>>(&result))
        return AndroidJavaObject(*object);
    return AndroidJavaObject();
}

void AndroidJava::Register(const std::string& className, Factory factory) {
    Registry()[className] = std::move(factory);
}

std::shared_ptr<AndroidJavaStandIn> AndroidJava::Resolve(const std::string& className) {
    // A factory registered empty counts as an unknown class.
    auto it = Registry().find(className);
    return it == Registry().end() || !it->second ? nullptr : it->second();
}

}  // namespace Engine
