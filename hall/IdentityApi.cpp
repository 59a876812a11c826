/*
 * Builds the five identity form posts, sends them, and turns each JSON reply into an outcome with
 * the text to show. A form builder fills a Form, send() wraps it with request() and picks the
 * queue or the immediate path from one table, and the caller's callback passes the response to the
 * reader for that exchange. Nothing is kept between calls: the base address and the SMS short code
 * are read from Settings each time. The readers check for a null response before they touch the
 * body.
 */
#include "hall/IdentityApi.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/GVariables.h"
#include "core/JsonText.h"
#include "core/Settings.h"
#include "core/Utils.h"
#include "platform/device/JavaBridge.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebResponse.h"

using platform::WebRequest;
using platform::WebResponse;

namespace {

struct ExchangeTraits {
    const char* path;
    const char* tag;
    bool immediate;
};

// The enum value is the row index, so the rows must stand in the order of Exchange: PasswordChange
// is 3 and picks "/password/mchange". A new exchange needs its row at the same position, or the
// lookup takes a wrong row or runs past the end of the table.
const ExchangeTraits& traits(IdentityApi::Exchange exchange)
{
    static const ExchangeTraits table[] = {
        {"/users/login", "loginSendLogin", false},
        {"/facebook/fblogin", "loginFacebookSendLogin", false},
        {"/users/register", "registerSendRegister", false},
        {"/password/mchange", "", false},
        {"/deviceid/gencode", "", true},
    };
    return table[static_cast<int>(exchange)];
}

// "status" (or "code") present as a number equal to 1.
bool isOne(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* v = JsonText::member(object, key);
    // 1 and 1.0 both count; the text "1", true and a missing member do not.
    return v && v->IsNumber() && v->GetDouble() == 1.0;
}

// The response must not be null; callers test that first. A bare array or number is valid JSON but
// is turned down here, because the readers look members up by name and that needs an object.
bool readObject(const WebResponse* response, rapidjson::Document& doc)
{
    // The parser takes a NUL for the end of the text, so "{...}\0<html>" would pass as whole.
    const std::string& body = response->getResponseData();
    return body.find('\0') == std::string::npos && JsonText::parse(body, doc) && doc.IsObject();
}

}  // namespace

// The values go in raw because request() encodes the whole form. Escaping them here as well would
// do it twice: "a&b" has to travel as a%26b, not as a%2526b.
IdentityApi::Form IdentityApi::loginForm(const std::string& username, const std::string& password)
{
    return {Exchange::Login, {{"username", username}, {"password", password}, {"device", "2"}}};
}

IdentityApi::Form IdentityApi::facebookLoginForm(const std::string& token)
{
    return {Exchange::FacebookLogin, {{"token", token}, {"app", "fb10"}}};
}

// Kept as text so that the leading zero of "06" survives. Partners 2, 3 and 4 fall to the default,
// like any unknown number, and get the empty string.
std::string IdentityApi::registrationGate(int32_t partner)
{
    switch (partner) {
    case 0: return "33";
    case 1: return "06";
    case 5: return "116";
    default: return "";
    }
}

IdentityApi::Form IdentityApi::registrationForm(const std::string& username, const std::string& password,
                                                const std::string& confirmPassword, const std::string& email,
                                                int32_t partner)
{
    Form form{Exchange::Registration,
              {{"username", username},
               {"password", password},
               {"confirm_password", confirmPassword},
               {"email", email},
               {"chkAgreement", "1"},
               {"device", "1"}}};
    // An empty gate means the field is left out, not sent blank: partner 1 posts seven fields
    // ending in gate=06, partner 2 posts the six above.
    const std::string gate = registrationGate(partner);
    if (!gate.empty())
        form.fields.emplace_back("gate", gate);
    return form;
}

IdentityApi::Form IdentityApi::passwordChangeForm(const std::string& oldPass, const std::string& newPass,
                                                  const std::string& confirmPass, const std::string& sid)
{
    // The gate here is fixed, whoever the partner is.
    return {Exchange::PasswordChange,
            {{"oldPass", oldPass},
             {"newPass", newPass},
             {"confirmPass", confirmPass},
             {"device", "1"},
             {"gate", "44"},
             {"session", sid}}};
}

IdentityApi::Form IdentityApi::deviceCodeForm(const std::string& deviceId)
{
    return {Exchange::DeviceCode, {{"device_id", deviceId}}};
}

// Plain joining: the paths begin with a slash, so a base that ends in one would give a double
// slash.
std::string IdentityApi::url(Exchange exchange) { return Settings::instance().m_sIdentityBase + traits(exchange).path; }

const char* IdentityApi::tag(Exchange exchange) { return traits(exchange).tag; }

bool IdentityApi::isImmediate(Exchange exchange) { return traits(exchange).immediate; }

// Sets no owner, so a caller that uses this without send() has to call setOwner itself if the
// reply must be dropped when its screen goes.
WebRequest* IdentityApi::request(const Form& form, WebRequest::Callback done)
{
    WebRequest* request = WebRequest::create();
    request->setMethod(WebRequest::Method::Post);
    request->setUrl(url(form.exchange));
    request->setBody(WebRequest::formEncode(form.fields));  // libcurl marks it as a urlencoded form
    request->setTag(tag(form.exchange));
    // Every form carries a password, a token or a session id, and the device code's reply
    // carries a recovery code: none may travel in the clear.
    request->setHoldsSecret(true);
    request->setCallback(std::move(done));
    return request;
}

void IdentityApi::send(const Form& form, const platform::CancelToken& owner, WebRequest::Callback done)
{
    WebRequest* r = request(form, std::move(done));
    // The owner is set before dispatch, so the request is not handed over without the token that
    // can cancel its callback.
    r->setOwner(owner);
    if (isImmediate(form.exchange))
        platform::WebClient::instance().sendImmediate(r);
    else
        platform::WebClient::instance().send(r);
}

// Either sign is enough, and neither speaks for the service's own verdict, which the readers take
// from the body. Null is not accepted.
bool IdentityApi::isAccepted(const WebResponse* response)
{
    return response && (response->isSucceed() || response->getResponseCode() == 200);
}

// Goes from transport to body to verdict and leaves at the first that fails. A null response keeps
// the default Outcome::Nothing, so the screen shows no box for it.
IdentityApi::SignIn IdentityApi::readLogin(const WebResponse* response)
{
    SignIn out;
    if (!response)
        return out;
    if (!isAccepted(response)) {
        out.outcome = Outcome::Failed;
        out.message = kLoginFailed;
        return out;
    }
    rapidjson::Document doc;
    if (!readObject(response, doc)) {
        // A proxy's page or a cut reply says nothing the player can act on: the sign-in's own text.
        out.outcome = Outcome::Failed;
        out.message = kLoginFailed;
        return out;
    }
    const std::string sid = JsonText::text(doc, "sid");
    // Without a session id there is nothing to sign in to the game server with.
    if (!isOne(doc, "status") || sid.empty()) {
        out.outcome = Outcome::Refused;
        out.message = JsonText::text(doc, "err");
        return out;
    }
    out.outcome = Outcome::Succeeded;
    out.sid = sid;
    out.uid = Utils::toInt(JsonText::text(doc, "uid"), 0);
    return out;
}

// Works the other way round from readLogin(): once there is a response, the result starts as
// Failed with the transport text, and later steps only replace what they know better. No "status"
// is read; a session id under "data" is the sign of success.
IdentityApi::SignIn IdentityApi::readFacebookLogin(const WebResponse* response)
{
    SignIn out;
    if (!response)
        return out;
    out.outcome = Outcome::Failed;
    out.message = kFacebookLoginFailed;
    if (!isAccepted(response))
        return out;
    rapidjson::Document doc;
    if (!readObject(response, doc))
        return out;  // one box, the transport text: the player is never left without an answer
    const rapidjson::Value* data = JsonText::member(doc, "data");
    const std::string sid = data ? JsonText::text(*data, "sid") : std::string();
    if (sid.empty()) {
        out.outcome = Outcome::Refused;
        // The service's own text wins when there is one. Without it the message set at the top
        // stays, so a refusal is never shown blank.
        const std::string err = JsonText::text(doc, "err");
        if (!err.empty())
            out.message = err;
        return out;
    }
    out.outcome = Outcome::Succeeded;
    // Drops the failure text set in advance, or a success would carry it to the screen.
    out.message.clear();
    out.sid = sid;
    // A non-empty sid can only have come from "data", so the pointer is not null from here on.
    out.uid = Utils::toInt(JsonText::text(*data, "uid"), 0);
    out.displayName = JsonText::text(*data, "display_name");
    return out;
}

// Unlike the two sign-ins, a null response is Failed here and has a text of its own. When the
// transport failed, the player sees the transport's error text.
IdentityApi::SignIn IdentityApi::readRegistration(const WebResponse* response)
{
    SignIn out;
    out.outcome = Outcome::Failed;
    if (!response) {
        out.message = kRegistrationNoReply;
        return out;
    }
    if (!isAccepted(response)) {
        out.message = response->getErrorBuffer();
        return out;
    }
    rapidjson::Document doc;
    out.outcome = Outcome::Refused;
    if (!readObject(response, doc))
        return out;
    if (!isOne(doc, "status")) {
        out.message = JsonText::text(doc, "err");
        return out;
    }
    out.outcome = Outcome::Succeeded;
    out.message = kRegistered;
    // The session id is not required for success here, since the message asks the player to sign
    // in next.
    out.sid = JsonText::text(doc, "sid");
    out.uid = JsonText::integer(doc, "uid", 0);  // a number here, unlike the sign-in's text
    return out;
}

// Reports nothing, and so leaves the popup open, unless the reply is an object with an "err"
// member. That member carries the text for success as well as for failure; "status" decides
// separately whether the popup closes.
IdentityApi::PasswordChange IdentityApi::readPasswordChange(const WebResponse* response)
{
    PasswordChange out;
    rapidjson::Document doc;
    // The status code is not looked at: the service puts its verdict in the body.
    if (!response || !readObject(response, doc))
        return out;
    const rapidjson::Value* err = JsonText::member(doc, "err");
    if (!err)
        return out;
    out.show = true;
    if (err->IsString()) {
        out.message = std::string(err->GetString(), err->GetStringLength()) + ". ";
    } else if (err->IsArray()) {
        // The lines are joined in the service's order, each closed by a full stop and a space:
        // ["A", "B"] gives "A. B. ". Items that are not text are skipped.
        for (const rapidjson::Value& line : err->GetArray())
            if (line.IsString())
                out.message += std::string(line.GetString(), line.GetStringLength()) + ". ";
    }
    const rapidjson::Value* status = JsonText::member(doc, "status");
    // Stricter than isOne(): the number has to be an integer in the JSON, so 1.0 does not close
    // the popup.
    out.closePopup = status && status->IsInt() && status->GetInt() == 1;
    return out;
}

// The verdict is in "code" and the refusal text in "message", not in "status" and "err" as for the
// sign-ins. An accepted reply that cannot be read stays Outcome::Nothing.
IdentityApi::DeviceCode IdentityApi::readDeviceCode(const WebResponse* response)
{
    DeviceCode out;
    if (!response)
        return out;
    if (!isAccepted(response)) {
        out.outcome = Outcome::Failed;
        out.message = kDeviceCodeFailed;
        return out;
    }
    rapidjson::Document doc;
    if (!readObject(response, doc))
        return out;
    if (!isOne(doc, "code")) {
        out.outcome = Outcome::Refused;
        out.message = JsonText::text(doc, "message");
        return out;
    }
    out.outcome = Outcome::Succeeded;
    if (const rapidjson::Value* data = JsonText::member(doc, "data"))
        out.smsCode = JsonText::integer(*data, "sms_code", 0);
    return out;
}

// The writer escapes the values, so a quote in the configured short code cannot break the JSON.
// For 1234 the syntax text is "RZN 1234".
std::string IdentityApi::recoverySms(int32_t smsCode)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const std::string& shortCode = Settings::instance().m_sRecoveryShortCode;
    const std::string syntax = "RZN " + std::to_string(smsCode);
    writer.StartObject();
    writer.Key("sid");
    writer.String(shortCode.data(), static_cast<rapidjson::SizeType>(shortCode.size()));
    writer.Key("syntax");
    writer.String(syntax.data(), static_cast<rapidjson::SizeType>(syntax.size()));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool IdentityApi::sendRecoverySms(int32_t smsCode)
{
    // The signature says one String argument and no result. It must match the static Java method
    // exactly, or the lookup by name and signature does not find it.
    return platform::JavaBridge::instance().callStaticVoidMethod(GVariables::m_sAppPackage + ".AppActivity", "sendSMS",
                                                                 "(Ljava/lang/String;)V", {recoverySms(smsCode)});
}
