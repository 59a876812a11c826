#pragma once

#include <string>
#include <string_view>

#include "rapidjson/document.h"

// JSON from outside (server messages, web replies): parsed without recursion,
// so hostile nesting cannot exhaust the stack, and never throws.
class JsonText {
public:
    static bool parse(std::string_view text, rapidjson::Document& document);  // false on any parse error

    // Typed member reads that give the fallback when the member is missing or of another type.
    static std::string text(const rapidjson::Value& object, const char* name, const std::string& fallback = "");
    static const rapidjson::Value* member(const rapidjson::Value& object, const char* name);
};
