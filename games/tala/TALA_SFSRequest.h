#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds and sends the Tá lả table's requests; answers come later as responses.
// A request with data sends its fields under "d"; one without sends no object.
class TALA_SFSRequest {
public:
    // --- play
    void tala_Request_GetCard();                                    // "128": draw
    void tala_Request_HitCard(int16_t card);                        // "126": discard
    void tala_Request_EatCard();                                    // "127": eat the last discard
    void tala_Request_HaBai(const std::vector<int16_t>& cards);     // "130": melds, caller puts -1 between them
    void tala_Request_GuiBai(int32_t targetSfsId, int16_t card, int16_t meldNumber);  // "129": meldNumber 1-based
    void tala_Request_U();                                          // "131": declare Ù
    void tala_Request_StartGame();                                  // "120"

    // --- table; the two with texts send nothing and return false when a text is too
    // long for the wire, since the server would read the next field in its place
    void tala_Request_ChangePos(int32_t draggedSfsId, int32_t targetSfsId);  // "104"
    bool tala_Request_NewConfig(int32_t bet, int32_t turnSeconds, bool jackpot, const std::string& password);  // "110"
    void tala_Request_KickUser(int32_t sfsId);                      // "106"
    void tala_Request_GetUserInfo(int32_t sfsId);                   // "info_player"
    bool tala_Request_JoinRoom(const std::string& table, const std::string& password);  // "client_joinroom"
    void tala_Request_GetListWaiting();                             // "client_listWaitingHandler"
    void tala_Request_GetTimeTour();                                // "timetour"
};
