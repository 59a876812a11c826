#pragma once

#include <cstddef>
#include <new>
#include <vector>

// Spare memory blocks of one record class, taken again by the next record of that
// class: every lobby list makes and drops its tables by the dozen. Records belong
// to the main thread, and so do these. Under the address sanitizer every record
// gets fresh memory, so a record used after its release is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ORVANTA_RECORD_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANTA_RECORD_BLOCKS 0
#endif
#endif
#ifndef ORVANTA_RECORD_BLOCKS
#define ORVANTA_RECORD_BLOCKS 1
#endif

template <class Record, size_t kKept>
class RecordBlocks {
public:
    static void* take(size_t size)
    {
        std::vector<void*>& spare = blocks();
        if (ORVANTA_RECORD_BLOCKS && size == sizeof(Record) && !spare.empty()) {
            void* block = spare.back();
            spare.pop_back();
            return block;
        }
        return ::operator new(size);
    }

    static void give(void* block, size_t size)
    {
        std::vector<void*>& spare = blocks();
        if (ORVANTA_RECORD_BLOCKS && size == sizeof(Record) && spare.size() < kKept) {
            spare.push_back(block);
            return;
        }
        ::operator delete(block);
    }

private:
    static std::vector<void*>& blocks()
    {
        // Never destroyed: records still held by statics are released after it would be.
        static std::vector<void*>* spare = [] {
            auto* list = new std::vector<void*>();
            list->reserve(kKept);
            return list;
        }();
        return *spare;
    }
};
