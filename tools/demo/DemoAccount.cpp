/*
 * Reads the sign-in data from a JSON file and returns it only when complete; every refusal puts
 * its reason in error and returns nullopt.
 */
#include "tools/demo/DemoAccount.h"

#include <fstream>
#include <sstream>

#include "core/JsonText.h"

namespace demo {

std::optional<DemoAccount> DemoAccount::read(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the demo account file " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    // Valid JSON is not enough: an array or a bare string is refused here, so the field lookups
    // below have an object to search.
    if (!JsonText::parse(text.str(), doc) || !doc.IsObject()) {
        error = path + " is not a JSON object";
        return std::nullopt;
    }
    DemoAccount out{JsonText::text(doc, "account"), JsonText::text(doc, "password")};
    if (out.account.empty() || out.password.empty()) {
        error = path + " needs a non-empty \"account\" and \"password\"";
        return std::nullopt;
    }
    return out;
}

}  // namespace demo
