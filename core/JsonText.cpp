/*
 * Parses untrusted text and reads it by kind, since rapidjson's own getters assert on a wrong
 * kind. The typed readers go through member(), whose null for a missing key or a non-object
 * becomes their fallback.
 */
#include "core/JsonText.h"

bool JsonText::parse(std::string_view text, rapidjson::Document& doc)
{
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !doc.HasParseError();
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
    // The explicit length keeps text after an embedded zero character.
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : fallback;
}

int32_t JsonText::integer(const rapidjson::Value& object, const char* key, int32_t fallback)
{
    const rapidjson::Value* v = member(object, key);
    // 2147483648 or 3.0 is no int, so either gives the fallback.
    return v && v->IsInt() ? v->GetInt() : fallback;
}

double JsonText::number(const rapidjson::Value& object, const char* key, double fallback)
{
    const rapidjson::Value* v = member(object, key);
    return v && v->IsNumber() ? v->GetDouble() : fallback;
}

const rapidjson::Value* JsonText::at(const rapidjson::Value* array, size_t index)
{
    // Null is accepted, so a member() result can be passed straight in.
    if (!array || !array->IsArray() || index >= array->Size())
        return nullptr;
    return &(*array)[static_cast<rapidjson::SizeType>(index)];
}
