#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/TextWidget.h"

// One kind of piece in a tally: its picture and "xN", 65 x 20, anchor (0, 0.5).
class ItemPieceEat : public platform::FramePanel {
public:
    static constexpr platform::Extent2 kSize{65.0f, 20.0f};

    static ItemPieceEat* create(int unused, int32_t pieceId);  // the kind's picture, "x0"
    static std::string pictureOf(int32_t pieceId);             // the tally's own table; see the .cpp

    // --- parts
    platform::Picture* getItemPiece() const { return m_pItemPiece.get(); }
    void setItemPiece(platform::Picture* picture) { m_pItemPiece = picture; }
    platform::TextWidget* getTxtItemPiece() const { return m_pTxtItemPiece.get(); }
    void setTxtItemPiece(platform::TextWidget* text) { m_pTxtItemPiece = text; }
    int32_t getPieceId() const { return m_iPieceId; }

    const char* typeName() const override { return "ItemPieceEat"; }

protected:
    ItemPieceEat(int unused, int32_t pieceId);
    using FramePanel::init;
    virtual bool init(int unused, int32_t pieceId);  // the panel's own set-up, then the layout

private:
    int32_t m_iPieceId;
    platform::Retained<platform::Picture> m_pItemPiece;
    platform::Retained<platform::TextWidget> m_pTxtItemPiece;
};

using CU_ItemPieceEat = ItemPieceEat;  // the Cờ úp table's name; it behaves the same
