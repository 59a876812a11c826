#include "core/JsonText.h"

bool JsonText::parse(std::string_view text, rapidjson::Document& document)
{
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !document.HasParseError();
}

const rapidjson::Value* JsonText::member(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::string JsonText::text(const rapidjson::Value& object, const char* name, const std::string& fallback)
{
    const rapidjson::Value* value = member(object, name);
    if (!value || !value->IsString())
        return fallback;
    return std::string(value->GetString(), value->GetStringLength());
}
