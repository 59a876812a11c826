#include "platform/room/ParamObject.h"

#include <limits>

namespace platform {

template <class T>
const T* ParamObject::find(const std::string& key) const
{
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : std::get_if<T>(&it->second);
}

void ParamObject::putObject(const std::string& key, Ptr value)
{
    if (value)
        m_values[key] = std::move(value);
    else
        m_values.erase(key);
}

void ParamObject::putBuffer(const std::string& key, PayloadBuffer::Ptr value)
{
    if (value)
        m_values[key] = std::move(value);
    else
        m_values.erase(key);
}

ParamObject::Type ParamObject::typeOf(const std::string& key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return Type::None;
    switch (it->second.index()) {
    case 0: return Type::Text;
    case 1: return Type::Bool;
    case 2: return Type::Int;
    case 3: return Type::Double;
    case 4: return Type::Object;
    case 5: return Type::Buffer;
    }
    return Type::None;
}

std::vector<std::string> ParamObject::keys() const
{
    std::vector<std::string> out;
    out.reserve(m_values.size());
    for (const auto& [key, value] : m_values)
        out.push_back(key);
    return out;
}

std::string ParamObject::getText(const std::string& key) const
{
    const auto* v = find<std::string>(key);
    return v ? *v : std::string();
}

bool ParamObject::getBool(const std::string& key) const
{
    const auto* v = find<bool>(key);
    return v && *v;
}

bool ParamObject::isInt32(const std::string& key) const
{
    const auto* v = find<int64_t>(key);
    return v && *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max();
}

int32_t ParamObject::getInt(const std::string& key) const
{
    return isInt32(key) ? static_cast<int32_t>(*find<int64_t>(key)) : 0;
}

int64_t ParamObject::getLong(const std::string& key) const
{
    const auto* v = find<int64_t>(key);
    return v ? *v : 0;
}

double ParamObject::getDouble(const std::string& key) const
{
    const auto* v = find<double>(key);
    return v ? *v : 0.0;
}

ParamObject::Ptr ParamObject::getObject(const std::string& key) const
{
    const auto* v = find<Ptr>(key);
    return v ? *v : nullptr;
}

PayloadBuffer::Ptr ParamObject::getBuffer(const std::string& key) const
{
    const auto* v = find<PayloadBuffer::Ptr>(key);
    return v ? *v : nullptr;
}

bool ParamObject::equals(const ParamObject& other) const
{
    if (m_values.size() != other.m_values.size())
        return false;
    for (auto a = m_values.begin(), b = other.m_values.begin(); a != m_values.end(); ++a, ++b) {
        if (a->first != b->first || a->second.index() != b->second.index())
            return false;
        if (const auto* obj = std::get_if<Ptr>(&a->second)) {
            const Ptr& theirs = std::get<Ptr>(b->second);
            if (obj->get() != theirs.get() && !(*obj)->equals(*theirs))
                return false;
        } else if (const auto* buf = std::get_if<PayloadBuffer::Ptr>(&a->second)) {
            if ((*buf)->bytes() != std::get<PayloadBuffer::Ptr>(b->second)->bytes())
                return false;
        } else if (a->second != b->second) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
