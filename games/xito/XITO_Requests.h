#pragma once

#include <cstdint>
#include <string>

#include "platform/room/ParamObject.h"

// The Xì tố table's requests, built where the player acts and sent with send().
// Builders are pure: the same arguments always give the same bytes. A request
// without data carries an empty object (no "d"); one with data its fields under "d".
class XITO_Requests {
public:
    struct Request {
        std::string command;
        platform::ParamObject::Ptr params;  // never null
    };

    // --- the hand
    static Request start();                       // "102", no data
    static Request call();                        // "110", no data: call or check
    static Request raise(double amount);          // "111"
    static Request fold();                        // "109", an empty buffer under "d"
    static Request pickFaceUp(int16_t card);      // "114": Int -1, then the card

    // --- the table
    static Request sitDown(int32_t wireSeat, double chips);  // "120": seat 1..5, the buy-in
    static Request changeSettings(int32_t seconds, int32_t bet);  // "118": then an empty text
    static Request kick(int32_t userId);          // "107"
    static Request infoPlayer(int32_t userId);    // "info_player"
    static Request listWaiting();                 // "client_listWaitingHandler", no data
    static Request timeTour();                    // "timetour", no data

    static void send(const Request& request);     // through the session
};
