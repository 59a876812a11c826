#pragma once

#include <memory>

namespace platform {

// An owner keeps a CancelToken; a reply, event or timer that may outlive the
// owner keeps a CancelToken::Watch and asks alive() before touching it.
// Main thread only: the watch is checked where the work is delivered.
class CancelToken {
public:
    class Watch {
    public:
        Watch() = default;
        bool alive() const { return !m_flag.expired(); }

    private:
        friend class CancelToken;
        explicit Watch(std::weak_ptr<int> flag) : m_flag(std::move(flag)) {}
        std::weak_ptr<int> m_flag;
    };

    CancelToken() : m_flag(std::make_shared<int>(0)) {}
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;
    ~CancelToken() = default;  // dropping the flag cancels every watch

    Watch watch() const { return Watch(m_flag); }
    void cancel() { m_flag = std::make_shared<int>(0); }  // old watches die, new ones live

private:
    std::shared_ptr<int> m_flag;
};

}  // namespace platform
