/*
 * Starts a piece face down unless its id is 141 or 142.
 */
#include "games/chess/CU_PieceView.h"

CU_PieceView::CU_PieceView(int32_t id_, bool color_, int32_t type_)
    : PieceView(id_, color_, type_), open(id_ == 141 || id_ == 142)
{
}
