#pragma once

#include <string>

#include "net/SFSTableData.h"
#include "platform/base/CountedObject.h"
#include "platform/view/FramePanel.h"

namespace platform {
class Picture;
class PushButton;
class TextLabel;
}  // namespace platform

class TableLobbyDelegate;

// One table of the lobby grid: the table on its name plate, seats over the
// table, bet and number on the plate, and the playing, jackpot and lock marks.
// Made once per grid index and refilled by every table list.
class TableLobby : public platform::FramePanel {
public:
    static TableLobby* create();                      // autoreleased

    void setDelegate(TableLobbyDelegate* listener) { m_pListener = listener; }
    void initInfo(SFSTableData* record);             // shows the table, keeping a reference to it
    platform::Extent2 getTileSize() const;           // table and plate as scaled: the grid's pitch
    SFSTableData* getRecord() const { return m_pRecord.get(); }
    static std::string tableNumber(const std::string& name);  // the name past its 3-byte prefix, never from inside a character

    // --- parts, for the lobby and tests
    platform::Picture* plate = nullptr;              // children, kept by the tree
    platform::Picture* tablePicture = nullptr;
    platform::PushButton* touchButton = nullptr;
    platform::Picture* playingMark = nullptr;
    platform::Picture* jackpotMark = nullptr;
    platform::Picture* lockMark = nullptr;
    platform::TextLabel* playersLabel = nullptr;
    platform::TextLabel* betLabel = nullptr;
    platform::TextLabel* nameLabel = nullptr;

    const char* typeName() const override { return "TableLobby"; }

protected:
    TableLobby();

private:
    void build();
    void onTablePress();
    void fitOnPlate(platform::TextLabel* label);      // a text wider than the plate is shrunk, never cut

    platform::Retained<SFSTableData> m_pRecord;
    TableLobbyDelegate* m_pListener = nullptr;       // the lobby; not owned
};
