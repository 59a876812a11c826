/*
 * Reads typed values out of an event's parameters and gives each kind a printable name.
 */
#include "platform/room/ClientEvent.h"

namespace platform {

RoomUser ClientEvent::userAt(const std::string& key) const
{
    const ParamObject::Ptr object = params ? params->getObject(key) : nullptr;
    // Null params, a missing object or an id that fails isInt32 all give the default user, and the
    // name is not read.
    if (!object || !object->isInt32("id"))
        return {};
    return {object->getInt("id"), object->getText("name")};
}

RoomInfo ClientEvent::room() const
{
    // A room object has the same id and name keys as a user.
    const RoomUser named = userAt("room");
    return {named.id, named.name};
}

const char* ClientEvent::name(Kind kind)
{
    switch (kind) {
    case Kind::Connection: return "connection";
    case Kind::ConnectionLost: return "connectionLost";
    case Kind::PingPong: return "pingPong";
    case Kind::SignIn: return "signIn";
    case Kind::SignInError: return "signInError";
    case Kind::RoomJoin: return "roomJoin";
    case Kind::RoomJoinError: return "roomJoinError";
    case Kind::ExtensionResponse: return "extensionResponse";
    case Kind::PublicMessage: return "publicMessage";
    case Kind::Disconnection: return "disconnection";
    }
    return "?";
}

}  // namespace platform
