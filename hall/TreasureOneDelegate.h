#pragma once

// How a chest of the treasure popup talks to the popup. Empty bodies: a chest
// alone on a test sheet needs no listener.
class TreasureOneDelegate {
public:
    virtual ~TreasureOneDelegate() = default;

    virtual void ShowAll(long bid) { (void)bid; }  // chest `bid` opened on the service's amount: reveal the others
    virtual void SetNum(long n) { (void)n; }       // the service reports n openings left
    virtual void DisSet() {}                       // a chest was chosen: lock them all
    virtual void OpenFailed() {}                   // the opening was refused or unreadable: unlock, tell the player
};
