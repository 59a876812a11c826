/*
 * Maps a class, method name and signature, joined into one string key, to a function that stands
 * for a Java static method. Registration, lookup and clearing share the map under one mutex, while
 * a call copies the function out and runs it unlocked. A call reports false when the key is
 * unknown or the argument count does not fit the signature.
 */
#include "platform/device/JavaBridge.h"

#include "platform/base/DebugLog.h"

namespace platform {

JavaBridge& JavaBridge::instance()
{
    static JavaBridge bridge;
    return bridge;
}

std::string JavaBridge::key(const std::string& className, const std::string& name, const std::string& signature)
{
    // For example "app/Shop", "pay" and "(I)V" give "app/Shop.pay(I)V", so overloads with
    // different signatures stay apart.
    return className + "." + name + signature;
}

void JavaBridge::registerStaticMethod(const std::string& className, const std::string& name,
                                      const std::string& signature, Method body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_methods[key(className, name, signature)] = std::move(body);
}

void JavaBridge::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_methods.clear();
}

bool JavaBridge::hasMethod(const std::string& className, const std::string& name, const std::string& signature) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_methods.count(key(className, name, signature)) > 0;
}

size_t JavaBridge::textArguments(const std::string& signature)
{
    static const std::string kText = "Ljava/lang/String;";
    size_t n = 0;
    for (size_t at = signature.find(kText); at != std::string::npos; at = signature.find(kText, at + kText.size()))
        ++n;
    return n;
}

bool JavaBridge::callStaticVoidMethod(const std::string& className, const std::string& name,
                                      const std::string& signature, const std::vector<std::string>& args)
{
    Method body;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_methods.find(key(className, name, signature));
        if (it == m_methods.end())
            return false;  // skipped silently, as on a phone without that method
        // Running a copy after the lock is released lets the body register, clear or call methods
        // itself without a deadlock.
        body = it->second;
    }
    if (args.size() != textArguments(signature)) {
        DebugLog::warn("java: %s.%s called with %zu arguments for %s", className.c_str(), name.c_str(), args.size(),
                       signature.c_str());
        return false;
    }
    // A method registered with an empty body counts as present, so the call still returns true.
    if (body)
        body(args);
    return true;
}

}  // namespace platform
