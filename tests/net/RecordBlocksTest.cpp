#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "net/RecordBlocks.h"
#include "net/SFSRoomData.h"
#include "net/SFSTableData.h"
#include "platform/base/CountedObject.h"
#include "platform/base/ReleasePool.h"

using platform::Retained;

// A table list's tables are dropped and the next list's take their memory: a new
// table must start from its defaults, and no two live tables may share a block.
TEST(RecordBlocks, FreedTablesLendTheirMemoryAndLiveOnesNeverShare)
{
    constexpr size_t kTables = 40;
    std::set<const void*> first;
    {
        std::vector<Retained<SFSTableData>> tables;
        for (size_t i = 0; i < kTables; ++i) {
            tables.emplace_back(new SFSTableData);
            tables.back()->release();  // the vector's reference is the only one
            tables.back()->name = "used " + std::to_string(i);
            tables.back()->bet = 7;
            tables.back()->isLocked = true;
            first.insert(tables.back().get());
        }
        ASSERT_EQ(first.size(), kTables);
    }
    std::vector<Retained<SFSTableData>> again;
    std::set<const void*> second;
    size_t reused = 0;
    for (size_t i = 0; i < 2 * kTables; ++i) {
        again.emplace_back(new SFSTableData);
        again.back()->release();
        SFSTableData* t = again.back().get();
        EXPECT_TRUE(t->name.empty() && t->bet == 0 && !t->isLocked && t->referenceCount() == 1) << i;
        EXPECT_TRUE(second.insert(t).second) << "a live table's block was handed out again";
        reused += first.count(t);
    }
    if (ORVANTA_RECORD_BLOCKS) {
        EXPECT_EQ(reused, kTables);
    }

    Retained<SFSRoomData> room(SFSRoomData::create());  // rooms keep their own blocks
    EXPECT_EQ(second.count(room.get()), 0u);
    EXPECT_TRUE(room->name.empty());
    platform::ReleasePool::instance().drain();  // the frame's end would give up the created reference
}
