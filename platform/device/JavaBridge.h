#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The app's Java side as the core sees it: static methods known by class, name
// and signature. On the desktop the app registers stand-ins; a call to a method
// nobody registered is skipped and reported to the caller.
class JavaBridge {
public:
    using Method = std::function<void(const std::vector<std::string>& args)>;

    static JavaBridge& instance();

    void registerStaticMethod(const std::string& className, const std::string& name, const std::string& signature,
                              Method body);
    void clear();                                         // tests: forget every method

    // Runs the method on the calling thread; false when it is not there (nothing ran).
    bool callStaticVoidMethod(const std::string& className, const std::string& name, const std::string& signature,
                              const std::vector<std::string>& args = {});
    bool hasMethod(const std::string& className, const std::string& name, const std::string& signature) const;

    static size_t textArguments(const std::string& signature);  // "(Ljava/lang/String;)V" -> 1

private:
    static std::string key(const std::string& className, const std::string& name, const std::string& signature);

    mutable std::mutex m_mutex;
    std::map<std::string, Method> m_methods;
};

}  // namespace platform
