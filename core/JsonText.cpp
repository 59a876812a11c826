#include "core/JsonText.h"

#include <limits>

bool JsonText::parse(std::string_view text, rapidjson::Document& doc)
{
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !doc.HasParseError();
}

int32_t JsonText::toInt(std::string_view text, int32_t fallback)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t first = i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return fallback;
    }
    if (i == first)
        return fallback;
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return fallback;
    return static_cast<int32_t>(value);
}

const rapidjson::Value* JsonText::member(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::string JsonText::text(const rapidjson::Value& object, const char* key, const std::string& fallback)
{
    const rapidjson::Value* v = member(object, key);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : fallback;
}

int32_t JsonText::integer(const rapidjson::Value& object, const char* key, int32_t fallback)
{
    const rapidjson::Value* v = member(object, key);
    return v && v->IsInt() ? v->GetInt() : fallback;
}

double JsonText::number(const rapidjson::Value& object, const char* key, double fallback)
{
    const rapidjson::Value* v = member(object, key);
    return v && v->IsNumber() ? v->GetDouble() : fallback;
}

const rapidjson::Value* JsonText::at(const rapidjson::Value* array, size_t index)
{
    if (!array || !array->IsArray() || index >= array->Size())
        return nullptr;
    return &(*array)[static_cast<rapidjson::SizeType>(index)];
}
