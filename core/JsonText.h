#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>

// Reading JSON that comes from outside. Every call checks the
// kind before it reads, so a hostile body gives a fallback, never an abort.
class JsonText {
public:
    // Iterative, so no nesting depth can run the stack out; false on any error.
    static bool parse(std::string_view text, rapidjson::Document& doc);

    // --- members of an object; a missing member or another kind gives the fallback
    static const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
    static std::string text(const rapidjson::Value& object, const char* key, const std::string& fallback = "");
    static int32_t integer(const rapidjson::Value& object, const char* key, int32_t fallback = 0);
    static double number(const rapidjson::Value& object, const char* key, double fallback = 0);
    static const rapidjson::Value* at(const rapidjson::Value* array, size_t index);  // null past the end
};
