#pragma once

// One instance of T per process, made on first use and never destroyed.
template <class T>
class Singleton {
public:
    static T* getInstance()
    {
        if (!m_p_instance)
            m_p_instance = new T();
        return m_p_instance;
    }

private:
    static inline T* m_p_instance = nullptr;
};
