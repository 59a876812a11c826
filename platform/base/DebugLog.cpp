#include "platform/base/DebugLog.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

namespace {

constexpr size_t kRingBytes = size_t(1) << 20;          // a lobby burst's lines fit whole
constexpr auto kWriterPause = std::chrono::milliseconds(20);  // while lines flow; idle, it sleeps until woken
constexpr size_t kWriteChunk = 64 * 1024;

enum Route { kRouteTerminal, kRouteFile, kRouteSink };

// --- the formats: the calling thread and the writer walk them alike

// What one conversion takes from the arguments.
enum class ArgKind : uint8_t { Int, Long, LongLong, IntMax, Size, PtrDiff, Double, LongDouble, Text, WideText, Pointer, Count };

struct Conversion {
    const char* end = nullptr;  // past the conversion letter
    ArgKind kind = ArgKind::Int;
    bool isUnsigned = false;
    bool literal = false;       // "%%", or a letter we do not take: written as it stands
    int stars = 0;              // '*' width and precision: ints before the value
    bool starPrecision = false; // the last star is the precision
    int precision = -1;         // a written precision: how much of a text is read
};

// p points at the '%'.
Conversion parseConversion(const char* p)
{
    Conversion c;
    const char* q = p + 1;
    if (*q == '%') {
        c.literal = true;
        c.end = q + 1;
        return c;
    }
    while (*q && std::strchr("-+ #0'I", *q))
        ++q;
    if (*q == '*') {
        ++c.stars;
        ++q;
    } else {
        while (*q >= '0' && *q <= '9')
            ++q;
    }
    if (*q == '.') {
        ++q;
        if (*q == '*') {
            ++c.stars;
            c.starPrecision = true;
            ++q;
        } else {
            c.precision = 0;
            for (; *q >= '0' && *q <= '9'; ++q)
                c.precision = c.precision < 100000000 ? c.precision * 10 + (*q - '0') : c.precision;
        }
    }
    enum { None, Char, Short, Long, LongLong, LongDouble, IntMax, Size, PtrDiff } length = None;
    switch (*q) {
    case 'h':
        length = q[1] == 'h' ? Char : Short;
        q += length == Char ? 2 : 1;
        break;
    case 'l':
        length = q[1] == 'l' ? LongLong : Long;
        q += length == LongLong ? 2 : 1;
        break;
    case 'q': length = LongLong; ++q; break;
    case 'L': length = LongDouble; ++q; break;
    case 'j': length = IntMax; ++q; break;
    case 'z':
    case 'Z': length = Size; ++q; break;
    case 't': length = PtrDiff; ++q; break;
    default: break;
    }
    auto integer = [&] {
        switch (length) {
        case Long: return ArgKind::Long;
        case LongLong:
        case LongDouble: return ArgKind::LongLong;
        case IntMax: return ArgKind::IntMax;
        case Size: return ArgKind::Size;
        case PtrDiff: return ArgKind::PtrDiff;
        default: return ArgKind::Int;
        }
    };
    c.end = *q ? q + 1 : q;
    switch (*q) {
    case 'd':
    case 'i': c.kind = integer(); break;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        c.kind = integer();
        c.isUnsigned = true;
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A': c.kind = length == LongDouble ? ArgKind::LongDouble : ArgKind::Double; break;
    case 'c':
        c.kind = ArgKind::Int;  // a wint_t for %lc: the same four bytes
        c.isUnsigned = length == Long;
        break;
    case 's': c.kind = length == Long ? ArgKind::WideText : ArgKind::Text; break;
    case 'p': c.kind = ArgKind::Pointer; break;
    case 'n': c.kind = ArgKind::Count; break;
    default: c.literal = true; break;
    }
    return c;
}

int64_t nowSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);  // a stamp to the second: the cheap clock will do
    return now.tv_sec;
}

// --- one thread's lines waiting for the writer

// A record is a 2-byte kind, then what the kind says. A format's slot in the thread's table
// stands for the format and the line's priority; its arguments follow in the format's order,
// texts as a length (one byte, or 0xFF and four) and their bytes. The stamp is a record of its
// own, written only when the second changes.
constexpr uint16_t kStampRecord = 0xFFFF;    // the second of the lines that follow
constexpr uint16_t kDroppedRecord = 0xFFFE;  // the count of lines dropped here
constexpr uint16_t kTextRecord = 0xFFF0;     // plus the priority: a line its caller formatted
constexpr size_t kStampBytes = sizeof(uint16_t) + sizeof(int64_t);

constexpr size_t kSlotBits = 9;
constexpr size_t kFormatSlots = size_t(1) << kSlotBits;  // a thread's formats; past 3/4 full, lines come formatted
constexpr size_t kMaxArguments = 16;                     // more and the line comes formatted

static_assert(sizeof(long) == 8 && sizeof(long long) == 8 && sizeof(size_t) == 8 && sizeof(void*) == 8,
              "the 8-byte integers are stored alike");

// A format's conversions, read at its first line on the thread. The writer reads the format
// through the slot; the caller uses the kinds, so that a format is read once, not once a line.
struct FormatEntry {
    static constexpr uint8_t kWalk = 0xFF;       // a star or a text's precision: walked line by line
    static constexpr uint8_t kTooMany = 0xFE;    // formatted by the caller
    const char* format = nullptr;                // a literal: it outlives every record; none: a free slot
    uint8_t priority = 0;
    uint8_t count = 0;
    ArgKind kinds[kMaxArguments] = {};
};

FormatEntry entryOf(const char* format, uint8_t priority)
{
    FormatEntry entry;
    entry.format = format;
    entry.priority = priority;
    size_t taken = 0;
    for (const char* p = format; (p = std::strchr(p, '%'));) {
        const Conversion c = parseConversion(p);
        p = c.end;
        if (c.literal)
            continue;
        taken += 1 + static_cast<size_t>(c.stars);
        if (taken > kMaxArguments) {
            entry.count = FormatEntry::kTooMany;
            return entry;
        }
        if (c.stars || ((c.kind == ArgKind::Text || c.kind == ArgKind::WideText) && c.precision >= 0))
            entry.count = FormatEntry::kWalk;
        if (entry.count != FormatEntry::kWalk)
            entry.kinds[entry.count++] = c.kind;
    }
    return entry;
}

// Writes a record into the room a ring gives, as long as it lasts.
struct RecordWriter {
    char* at;
    char* end;
    int64_t seconds;  // the line's stamp
    bool fits = true;

    template <typename T>
    void put(T value)
    {
        if (static_cast<size_t>(end - at) < sizeof value) {
            fits = false;
            return;
        }
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    }
    void text(const char* text, size_t most)
    {
        const size_t room = static_cast<size_t>(end - at);
        const size_t n = strnlen(text, std::min(most, room));  // a precision may bound a text with no end
        if (lengthBytes(n) + n > room || n > UINT32_MAX) {
            fits = false;
            return;
        }
        at = putLength(at, static_cast<uint32_t>(n));
        std::memcpy(at, text, n);
        at += n;
    }
    void wideText(const wchar_t* text, size_t most)
    {
        const size_t n = wcsnlen(text, most);
        const size_t bytes = n * sizeof(wchar_t);
        if (n > UINT32_MAX || static_cast<size_t>(end - at) < lengthBytes(n) + bytes) {
            fits = false;
            return;
        }
        at = putLength(at, static_cast<uint32_t>(n));
        std::memcpy(at, text, bytes);
        at += bytes;
    }
    static char* putLength(char* to, uint32_t n)
    {
        if (n < 0xFF) {
            *to = static_cast<char>(n);
            return to + 1;
        }
        *to = static_cast<char>(0xFF);
        std::memcpy(to + 1, &n, sizeof n);
        return to + 1 + sizeof n;
    }
    static size_t lengthBytes(size_t n) { return n < 0xFF ? 1 : 1 + sizeof(uint32_t); }
};

// One producer (the owning thread), one consumer (the writer, under the rings' lock). Positions
// count bytes from the start; the buffer has half a ring more past its end, so that a record is
// always written and read in one piece: one that starts near the end runs on into it.
class LineRing {
public:
    explicit LineRing(size_t bytes)
        : m_size(static_cast<uint32_t>(bytes)), m_limit(bytes), m_bytes(new char[bytes + bytes / 2]),
          m_entries(new FormatEntry[kFormatSlots])
    {
    }

    // --- the owning thread
    size_t longestRecord() const { return m_size / 2 - kStampBytes; }  // longer lines are written directly

    // The format's slot, filled at its first line; none when the table is full.
    const FormatEntry* entry(const char* format, uint8_t priority, uint16_t& index)
    {
        const uint64_t key = reinterpret_cast<uintptr_t>(format) ^ priority;
        size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
        for (;; i = (i + 1) & (kFormatSlots - 1)) {
            FormatEntry& slot = m_entries[i];
            if (slot.format == format && slot.priority == priority)
                break;
            if (!slot.format) {
                if (m_filled == kFormatSlots / 4 * 3)
                    return nullptr;
                ++m_filled;
                slot = entryOf(format, priority);  // seen by the writer through the release of the line
                break;
            }
        }
        index = static_cast<uint16_t>(i);
        return &m_entries[i];
    }

    // Room for a record of n bytes, after a stamp when the second has changed; none when full.
    char* open(size_t n)
    {
        const int64_t seconds = nowSeconds();
        const size_t stamp = seconds != m_seconds ? kStampBytes : 0;
        m_open = stamp + n;
        if (m_cursor + m_open > m_limit) {
            m_limit = m_tail.load(std::memory_order_acquire) + m_size;
            if (m_cursor + m_open > m_limit)
                return nullptr;
        }
        char* at = m_bytes.get() + (m_cursor & (m_size - 1));
        if (stamp) {
            m_seconds = seconds;
            store(at, kStampRecord);
            store(at + sizeof kStampRecord, seconds);
        }
        return at + stamp;
    }
    void commit()
    {
        m_cursor += m_open;
        m_head.store(m_cursor, std::memory_order_release);
    }

    // All the room there is for a record, at most the longest, after a stamp when the second
    // has changed; whole says it was the longest. fresh: asks the writer's tail first.
    RecordWriter room(bool fresh, bool& whole)
    {
        if (fresh)
            m_limit = m_tail.load(std::memory_order_acquire) + m_size;
        const size_t most = m_size / 2;
        const size_t free = static_cast<size_t>(m_limit - m_cursor);
        whole = free >= most;
        char* at = m_bytes.get() + (m_cursor & (m_size - 1));
        RecordWriter out{at, at + std::min(free, most), nowSeconds()};
        if (out.seconds != m_seconds) {
            out.put(kStampRecord);
            out.put(out.seconds);
        }
        return out;
    }
    void commit(const RecordWriter& out)
    {
        m_seconds = out.seconds;
        m_cursor += static_cast<uint64_t>(out.at - (m_bytes.get() + (m_cursor & (m_size - 1))));
        m_head.store(m_cursor, std::memory_order_release);
    }
    // Half, not less: a lobby burst's lines stay under it, and a writer draining in the middle of
    // the burst slows the game thread.
    bool pastHalf()  // reads the writer's tail only when the last one seen says so
    {
        if (m_cursor - (m_limit - m_size) <= m_size / 2)
            return false;
        m_limit = m_tail.load(std::memory_order_acquire) + m_size;
        return m_cursor - (m_limit - m_size) > m_size / 2;
    }

    template <typename T>
    static void store(char* at, T value)
    {
        std::memcpy(at, &value, sizeof value);
    }

    // --- the writer
    bool empty() const { return m_tail.load(std::memory_order_relaxed) == m_head.load(std::memory_order_acquire); }
    const FormatEntry& entryAt(uint16_t index) const { return m_entries[index]; }
    // each(record, bytes readable from it) returns the record's length, none if it cannot be read.
    template <typename Each>
    size_t drain(Each&& each)
    {
        uint64_t tail = m_tail.load(std::memory_order_relaxed);
        const uint64_t head = m_head.load(std::memory_order_acquire);
        const size_t end = m_size + m_size / 2;
        size_t count = 0;
        while (tail < head) {
            const size_t offset = tail & (m_size - 1);
            const size_t used = each(m_bytes.get() + offset, static_cast<size_t>(std::min<uint64_t>(head - tail, end - offset)));
            tail += used ? used : head - tail;  // a record that cannot be read ends the batch, not the log
            if (++count % 512 == 0)
                m_tail.store(tail, std::memory_order_release);  // room for the owner while the rest is formatted
        }
        m_tail.store(tail, std::memory_order_release);
        return count;
    }
    int64_t& readSeconds() { return m_readSeconds; }  // the stamp of the lines the writer reads

    // what a line reads and writes, on one line of the cache that the writer writes only once a drain
    alignas(64) std::atomic<bool> busy{false};  // the owner is between its look at the route and its commit
    std::atomic<bool> nudged{false};            // the writer was woken for this buffer and has not drained it yet
    std::atomic<bool> abandoned{false};         // the owner has ended: freed once drained

private:
    const uint32_t m_size;

public:
    std::atomic<uint64_t> unreported{0};  // lines dropped since the last count record

private:
    uint64_t m_cursor = 0;
    uint64_t m_limit;  // the tail last seen, plus the size
    int64_t m_seconds = -1;
    std::unique_ptr<char[]> m_bytes;
    std::unique_ptr<FormatEntry[]> m_entries;
    std::atomic<uint64_t> m_head{0};
    // the owner's, now and then
    size_t m_open = 0;  // the record being written, with its stamp
    size_t m_filled = 0;

    // the writer's
    alignas(64) std::atomic<uint64_t> m_tail{0};
    int64_t m_readSeconds = 0;
};

// --- the calling thread's copy of a line

enum class Stored { Yes, Full, TooLong, Unshaped };

// One argument of the given kind, taken from args and written out.
[[gnu::noinline]] void copyArgument(RecordWriter& out, ArgKind kind, int precision, va_list args)
{
    const size_t most = precision >= 0 ? static_cast<size_t>(precision) : SIZE_MAX;
    switch (kind) {
    case ArgKind::Int: out.put(va_arg(args, int)); break;
    case ArgKind::Long: out.put(va_arg(args, long)); break;
    case ArgKind::LongLong: out.put(va_arg(args, long long)); break;
    case ArgKind::IntMax: out.put(va_arg(args, intmax_t)); break;
    case ArgKind::Size: out.put(va_arg(args, size_t)); break;
    case ArgKind::PtrDiff: out.put(va_arg(args, ptrdiff_t)); break;
    case ArgKind::Double: out.put(va_arg(args, double)); break;
    case ArgKind::LongDouble: out.put(va_arg(args, long double)); break;
    case ArgKind::Pointer: out.put(va_arg(args, void*)); break;
    case ArgKind::Count: (void)va_arg(args, void*); break;  // never written through
    case ArgKind::Text: {
        const char* text = va_arg(args, const char*);
        out.text(text ? text : "(null)", most);
        break;
    }
    case ArgKind::WideText: {
        const wchar_t* text = va_arg(args, const wchar_t*);
        out.wideText(text ? text : L"(null)", most);
        break;
    }
    }
}

// The line's arguments, in the format's order.
// A format with a star or a text's precision, read conversion by conversion.
[[gnu::noinline]] void walkArguments(RecordWriter& out, const char* format, va_list args)
{
    for (const char* p = format; out.fits && (p = std::strchr(p, '%'));) {
        const Conversion c = parseConversion(p);
        p = c.end;
        if (c.literal)
            continue;
        int precision = c.precision;
        for (int i = 0; i < c.stars; ++i) {
            const int star = va_arg(args, int);
            out.put(star);
            if (c.starPrecision && i == c.stars - 1)
                precision = star;
        }
        copyArgument(out, c.kind, precision, args);
    }
}

// The line's arguments, in the format's order. Texts and ints, nearly all there are, are copied
// here; the rest out of line, so that a line's code stays small.
void copyArguments(RecordWriter& out, const FormatEntry& entry, const char* format, va_list args)
{
    if (entry.count == FormatEntry::kWalk) {
        walkArguments(out, format, args);
        return;
    }
    for (uint8_t i = 0; i < entry.count && out.fits; ++i) {
        if (entry.kinds[i] == ArgKind::Text) {
            const char* text = va_arg(args, const char*);
            out.text(text ? text : "(null)", SIZE_MAX);
        } else if (entry.kinds[i] == ArgKind::Int) {
            out.put(va_arg(args, int));
        } else {
            copyArgument(out, entry.kinds[i], -1, args);
        }
    }
}

// A count of dropped lines before the line that follows it.
void storeDropped(LineRing& ring)
{
    const uint64_t dropped = ring.unreported.load(std::memory_order_relaxed);
    char* at = ring.open(sizeof kDroppedRecord + sizeof dropped);
    if (!at)
        return;
    LineRing::store(at, kDroppedRecord);
    LineRing::store(at + sizeof kDroppedRecord, dropped);
    ring.commit();
    ring.unreported.store(0, std::memory_order_relaxed);
}

// Copies one line's arguments into the owner's ring, straight into the room it has; only when
// that runs out is the line walked again, on a copy of the arguments, with the room the writer
// has made since.
Stored storeLine(LineRing& ring, DebugLog::Priority priority, const char* format, va_list args)
{
    uint16_t index = 0;
    const FormatEntry* entry = ring.entry(format, static_cast<uint8_t>(priority), index);
    if (!entry || entry->count == FormatEntry::kTooMany)
        return Stored::Unshaped;
    if (ring.unreported.load(std::memory_order_relaxed))
        storeDropped(ring);
    va_list again;
    va_copy(again, args);
    Stored stored = Stored::Full;
    for (int turn = 0; turn < 2; ++turn) {
        bool whole = false;
        RecordWriter out = ring.room(turn == 1, whole);
        out.put(index);
        copyArguments(out, *entry, format, turn == 0 ? args : again);
        if (out.fits) {
            ring.commit(out);
            stored = Stored::Yes;
            break;
        }
        if (whole) {
            stored = Stored::TooLong;
            break;
        }
    }
    va_end(again);
    return stored;
}

// A line its caller formatted: too many conversions, or too many formats on the thread.
Stored storeText(LineRing& ring, DebugLog::Priority priority, const std::string& line)
{
    const size_t bytes = sizeof kTextRecord + RecordWriter::lengthBytes(line.size()) + line.size();
    if (bytes > ring.longestRecord())
        return Stored::TooLong;
    if (ring.unreported.load(std::memory_order_relaxed))
        storeDropped(ring);
    char* to = ring.open(bytes);
    if (!to)
        return Stored::Full;
    LineRing::store(to, static_cast<uint16_t>(kTextRecord + static_cast<uint16_t>(priority)));
    to = RecordWriter::putLength(to + sizeof kTextRecord, static_cast<uint32_t>(line.size()));
    std::memcpy(to, line.data(), line.size());
    ring.commit();
    return Stored::Yes;
}

// --- formatting, on the writer or at once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"  // one conversion of a checked literal at a time
template <typename T>
void appendConversion(std::string& out, const char* conversion, const int* stars, int starCount, T value)
{
    auto print = [&](char* to, size_t room) {
        switch (starCount) {
        case 0: return std::snprintf(to, room, conversion, value);
        case 1: return std::snprintf(to, room, conversion, stars[0], value);
        default: return std::snprintf(to, room, conversion, stars[0], stars[1], value);
        }
    };
    char small[256];
    const int n = print(small, sizeof small);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof small) {
        out.append(small, static_cast<size_t>(n));
        return;
    }
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    print(out.data() + at, static_cast<size_t>(n) + 1);
    out.resize(at + static_cast<size_t>(n));
}
#pragma GCC diagnostic pop

// Reads a record's arguments back in the order they were stored; past its end it reads zeros
// and says so.
class RecordReader {
public:
    RecordReader(const char* bytes, size_t n) : m_bytes(bytes), m_size(n) {}
    template <typename T>
    T get()
    {
        T value{};
        if (m_at + sizeof value <= m_size)
            std::memcpy(&value, m_bytes + m_at, sizeof value);
        else
            m_failed = true;
        m_at += sizeof value;
        return value;
    }
    std::string_view text(size_t characterBytes = 1)
    {
        size_t n = static_cast<unsigned char>(get<char>());
        if (n == 0xFF)
            n = get<uint32_t>();
        n *= characterBytes;
        if (m_failed || m_at + n > m_size) {
            m_failed = true;
            return {};
        }
        const std::string_view value(m_bytes + m_at, n);
        m_at += n;
        return value;
    }
    bool failed() const { return m_failed; }
    size_t used() const { return m_at; }

private:
    const char* m_bytes;
    size_t m_size;
    size_t m_at = 0;
    bool m_failed = false;
};

void formatRecord(const char* format, RecordReader& in, std::string& line, std::string& scratch)
{
    const char* p = format;
    while (const char* percent = std::strchr(p, '%')) {
        line.append(p, static_cast<size_t>(percent - p));
        const Conversion c = parseConversion(percent);
        p = c.end;
        if (c.literal) {
            if (percent[1] == '%')
                line += '%';
            else
                line.append(percent, static_cast<size_t>(c.end - percent));
            continue;
        }
        int stars[2] = {0, 0};
        for (int i = 0; i < c.stars; ++i)
            stars[i] = in.get<int>();
        const size_t specLength = static_cast<size_t>(c.end - percent);
        if (c.kind == ArgKind::Text && specLength == 2) {
            line += in.text();  // a bare %s, the usual one
            continue;
        }
        char small[64];
        std::string large;
        const char* conversion = small;
        if (specLength < sizeof small) {
            std::memcpy(small, percent, specLength);
            small[specLength] = '\0';
        } else {
            large.assign(percent, specLength);
            conversion = large.c_str();
        }
        auto add = [&](auto value) { appendConversion(line, conversion, stars, c.stars, value); };
        switch (c.kind) {
        case ArgKind::Int:
            if (c.isUnsigned)
                add(in.get<unsigned>());
            else
                add(in.get<int>());
            break;
        case ArgKind::Long:
            if (c.isUnsigned)
                add(in.get<unsigned long>());
            else
                add(in.get<long>());
            break;
        case ArgKind::LongLong:
            if (c.isUnsigned)
                add(in.get<unsigned long long>());
            else
                add(in.get<long long>());
            break;
        case ArgKind::IntMax:
            if (c.isUnsigned)
                add(in.get<uintmax_t>());
            else
                add(in.get<intmax_t>());
            break;
        case ArgKind::Size:
            if (c.isUnsigned)
                add(in.get<size_t>());
            else
                add(in.get<ssize_t>());
            break;
        case ArgKind::PtrDiff: add(in.get<ptrdiff_t>()); break;
        case ArgKind::Double: add(in.get<double>()); break;
        case ArgKind::LongDouble: add(in.get<long double>()); break;
        case ArgKind::Pointer: add(in.get<void*>()); break;
        case ArgKind::Count: break;
        case ArgKind::Text:
            scratch.assign(in.text());  // ends at a NUL of its own for snprintf
            add(scratch.c_str());
            break;
        case ArgKind::WideText: {
            const std::string_view bytes = in.text(sizeof(wchar_t));
            std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
            std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
            add(text.c_str());
            break;
        }
        }
    }
    line.append(p);
}

// Lines carry server-chosen texts: a newline inside one must not start a forged line.
void appendEscaped(std::string& out, const char* text, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        size_t plain = i;
        while (plain < n && static_cast<unsigned char>(text[plain]) >= 0x20 && text[plain] != 0x7F)
            ++plain;
        out.append(text + i, plain - i);
        if (plain == n)
            return;
        i = plain;
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '\n') {
            out += "\\n";
        } else if (b < 0x20 || b == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
}

std::string formatRaw(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string formatRaw(const char* format, va_list args)
{
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    std::string line(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(n));
    return line;
}

std::string escaped(const std::string& line)
{
    std::string out;
    out.reserve(line.size());
    appendEscaped(out, line.data(), line.size());
    return out;
}

std::string formatNow(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string formatNow(const char* format, va_list args) { return escaped(formatRaw(format, args)); }

// Two handshakes need each side's store seen before the other side's load: a caller's busy flag
// against closeFile's change of route, and a line committed against the writer's going to sleep.
// The callers' side runs per line, so it takes only a compiler fence, and the rare side has the
// kernel fence every thread of the process; without that call both sides fence in full.
bool fencesAsymmetric()
{
    static const bool registered = syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0) == 0;
    return registered;
}

inline void lightFence(bool asymmetric)
{
    if (asymmetric)
        std::atomic_signal_fence(std::memory_order_seq_cst);
    else
        std::atomic_thread_fence(std::memory_order_seq_cst);
}

void heavyFence(bool asymmetric)
{
    if (!asymmetric || syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0) != 0)
        std::atomic_thread_fence(std::memory_order_seq_cst);
}

// --- the file's writer: drains every thread's ring on a thread of its own

class LogFile;

// What every line reads, on one line of the cache that no lock shares; constant-initialized, so
// a line asks no guard of a static first.
struct alignas(64) HotState {
    std::atomic<int> minimum{static_cast<int>(DebugLog::Priority::Debug)};
    std::atomic<int> terminal{static_cast<int>(DebugLog::Priority::Info)};
    std::atomic<int> route{kRouteTerminal};
    std::atomic<bool> writerIdle{false};  // the file's writer sleeps until woken
    std::atomic<bool> asymmetric{false};  // chosen before any line is buffered
    std::atomic<LogFile*> writer{nullptr};  // the file, for callers inside a ring's busy span
};
constinit HotState g_hot;

inline bool asymmetric() { return g_hot.asymmetric.load(std::memory_order_relaxed); }

struct LogState {
    LogState() { g_hot.asymmetric.store(fencesAsymmetric(), std::memory_order_relaxed); }

    std::mutex mutex;  // the sink, the file's opening and closing
    DebugLog::Sink sink;
    std::unique_ptr<LogFile> file;
    std::atomic<size_t> ringBytes{kRingBytes};
    bool exitHook = false;

    alignas(64) std::mutex ringsMutex;  // the list, and the writer's turn at the rings
    std::vector<std::unique_ptr<LineRing>> rings;
};

LogState& state()
{
    static LogState* s = new LogState;  // kept past static destruction: threads may still log
    return *s;
}

class LogFile {
public:
    explicit LogFile(std::FILE* file) : m_file(file), m_thread([this] { run(); }) {}
    ~LogFile()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_hold = false;
        }
        m_wake.notify_all();
        m_thread.join();
        std::fclose(m_file);
    }

    void wake()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_wakeAsked = true;
            g_hot.writerIdle.store(false, std::memory_order_relaxed);
        }
        m_wake.notify_one();
    }
    static bool idle() { return g_hot.writerIdle.load(std::memory_order_relaxed); }  // after the caller's light fence

    void flush()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const uint64_t target = ++m_flushAsked;
        m_wake.notify_one();
        m_done.wait(lock, [&] { return m_flushDone >= target; });
    }

    // A line formatted already: written after everything drained so far.
    void writeDirect(std::string line)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_direct.push_back(std::move(line));
        }
        flush();
    }

    void hold(bool on)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_hold = on;
        if (on)
            m_done.wait(lock, [&] { return !m_draining; });  // nothing drains once this returns
        else
            m_wake.notify_one();
    }

private:
    void run()
    {
        LogState& s = state();
        std::string text;
        bool wrote = false;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            auto asked = [&] { return m_stop || m_wakeAsked || m_flushAsked > m_flushDone || !m_direct.empty(); };
            if (m_hold) {
                m_wake.wait(lock, [&] { return !m_hold || m_stop; });
            } else if (wrote) {
                m_wake.wait_for(lock, kWriterPause, asked);
            } else if (!asked()) {
                // Say we sleep before the last look, so a line committed meanwhile wakes us.
                g_hot.writerIdle.store(true, std::memory_order_relaxed);
                lock.unlock();
                heavyFence(asymmetric());
                const bool pending = anyPending(s);
                lock.lock();
                if (pending)
                    g_hot.writerIdle.store(false, std::memory_order_relaxed);
                else
                    m_wake.wait(lock, asked);
                g_hot.writerIdle.store(false, std::memory_order_relaxed);
            }
            if (m_hold)
                continue;
            m_wakeAsked = false;
            const uint64_t flushTarget = m_flushAsked;
            const bool stop = m_stop;
            std::vector<std::string> direct;
            direct.swap(m_direct);
            m_draining = true;
            lock.unlock();

            wrote = drainAll(s, text, stop) > 0;
            for (const std::string& line : direct)
                text += line;
            if (!text.empty())
                std::fwrite(text.data(), 1, text.size(), m_file);
            text.clear();
            std::fflush(m_file);

            lock.lock();
            m_draining = false;
            m_flushDone = flushTarget;
            m_done.notify_all();
            if (stop)
                return;
        }
    }

    static bool anyPending(LogState& s)
    {
        std::lock_guard<std::mutex> rings(s.ringsMutex);
        for (const auto& ring : s.rings)
            if (!ring->empty())
                return true;
        return false;
    }

    size_t drainAll(LogState& s, std::string& text, bool last)
    {
        size_t count = 0;
        std::lock_guard<std::mutex> rings(s.ringsMutex);
        for (auto it = s.rings.begin(); it != s.rings.end();) {
            LineRing& ring = **it;
            count += ring.drain([&](const char* record, size_t bytes) {
                const size_t used = appendRecord(text, ring, record, bytes);
                if (text.size() >= kWriteChunk) {
                    std::fwrite(text.data(), 1, text.size(), m_file);
                    text.clear();
                }
                return used;
            });
            ring.nudged.store(false, std::memory_order_relaxed);  // after the tail moved, so the owner sees the room
            if (last) {
                // drops with no line after them to carry the count
                if (const uint64_t dropped = ring.unreported.exchange(0))
                    appendLine(text, nowSeconds(), DebugLog::Priority::Warn, droppedLine(dropped));
            }
            if (ring.abandoned.load(std::memory_order_acquire) && ring.empty())
                it = s.rings.erase(it);
            else
                ++it;
        }
        return count;
    }

    static std::string droppedLine(uint64_t count)
    {
        return "DebugLog: " + std::to_string(count) + " lines dropped: they came faster than the log is written";
    }

    // One record formatted onto text; returns its length, none when it cannot be read.
    size_t appendRecord(std::string& text, LineRing& ring, const char* record, size_t bytes)
    {
        RecordReader in(record, bytes);
        const uint16_t kind = in.get<uint16_t>();
        DebugLog::Priority priority = DebugLog::Priority::Warn;
        m_line.clear();
        if (kind == kStampRecord) {
            ring.readSeconds() = in.get<int64_t>();
            return in.failed() ? 0 : in.used();
        }
        if (kind == kDroppedRecord) {
            m_line = droppedLine(in.get<uint64_t>());
        } else if (kind >= kTextRecord && kind <= kTextRecord + static_cast<uint16_t>(DebugLog::Priority::Error)) {
            priority = static_cast<DebugLog::Priority>(kind - kTextRecord);
            m_line = in.text();
        } else if (kind < kFormatSlots) {
            const FormatEntry& entry = ring.entryAt(kind);
            priority = static_cast<DebugLog::Priority>(entry.priority);
            formatRecord(entry.format, in, m_line, m_scratch);
        } else {
            return 0;
        }
        if (in.failed())
            return 0;
        appendLine(text, ring.readSeconds(), priority, m_line);
        return in.used();
    }

    void appendLine(std::string& text, int64_t when, DebugLog::Priority priority, const std::string& line)
    {
        if (when != m_stampSeconds) {
            m_stampSeconds = when;
            const std::time_t seconds = static_cast<std::time_t>(when);
            std::tm local{};
            localtime_r(&seconds, &local);
            std::strftime(m_stamp, sizeof m_stamp, "%Y-%m-%d %H:%M:%S", &local);
        }
        text += m_stamp;
        text += " [";
        text += DebugLog::name(priority);
        text += "] ";
        appendEscaped(text, line.data(), line.size());
        text += '\n';
    }

    std::FILE* m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::string> m_direct;
    uint64_t m_flushAsked = 0;
    uint64_t m_flushDone = 0;
    bool m_wakeAsked = false;
    bool m_stop = false;
    bool m_hold = false;
    bool m_draining = false;
    // the writer's own
    alignas(64) int64_t m_stampSeconds = -1;
    char m_stamp[32] = {};
    std::string m_line;
    std::string m_scratch;
    std::thread m_thread;  // last: starts once the rest is built
};

std::string stampNow()
{
    char text[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// --- the calling thread's ring

// Ends with its thread: the ring is freed now if empty, else once the writer has drained it.
struct RingOwner {
    LineRing* ring = nullptr;
    ~RingOwner();
};

thread_local LineRing* t_ring = nullptr;
thread_local bool t_ended = false;
thread_local RingOwner t_owner;

RingOwner::~RingOwner()
{
    t_ended = true;
    t_ring = nullptr;
    if (!ring)
        return;
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.ringsMutex);
    for (auto it = s.rings.begin(); it != s.rings.end(); ++it) {
        if (it->get() != ring)
            continue;
        if (ring->empty())
            s.rings.erase(it);
        else
            ring->abandoned.store(true, std::memory_order_release);
        break;
    }
}

LineRing* threadRing()
{
    if (t_ring || t_ended)
        return t_ring;
    LogState& s = state();
    auto ring = std::make_unique<LineRing>(s.ringBytes.load(std::memory_order_relaxed));
    t_ring = ring.get();
    t_owner.ring = t_ring;
    std::lock_guard<std::mutex> lock(s.ringsMutex);
    s.rings.push_back(std::move(ring));
    return t_ring;
}

void writeTerminal(DebugLog::Priority priority, const std::string& line)
{
    std::fprintf(stderr, "[%s] %s\n", DebugLog::name(priority), line.c_str());
}

std::string fileLine(DebugLog::Priority priority, const std::string& line)
{
    return stampNow() + " [" + DebugLog::name(priority) + "] " + line + "\n";
}

void wakeIfDue(LineRing& ring, LogFile& file)
{
    lightFence(asymmetric());  // the line committed before the writer's idle flag is read
    if (file.idle()) {
        file.wake();
    } else if (!ring.nudged.load(std::memory_order_relaxed) && ring.pastHalf()) {
        ring.nudged.store(true, std::memory_order_relaxed);
        file.wake();
    }
}

// The file's way, on a second walk of the arguments: false when the file was closed meanwhile
// and the line must go another way.
bool bufferLine(DebugLog::Priority priority, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
bool bufferLine(DebugLog::Priority priority, const char* format, va_list args)
{
    LineRing* ring = threadRing();
    if (!ring)
        return false;
    ring->busy.store(true, std::memory_order_relaxed);  // closeFile waits on it
    lightFence(asymmetric());                           // before the route's second look
    if (g_hot.route.load(std::memory_order_relaxed) != kRouteFile) {
        ring->busy.store(false, std::memory_order_release);
        return false;
    }
    LogFile* file = g_hot.writer.load(std::memory_order_acquire);
    va_list copy;
    va_copy(copy, args);
    Stored stored = storeLine(*ring, priority, format, copy);
    va_end(copy);
    if (stored == Stored::TooLong || stored == Stored::Unshaped) {
        const std::string line = formatRaw(format, args);
        if (stored == Stored::Unshaped)
            stored = storeText(*ring, priority, line);
        if (stored == Stored::TooLong)
            file->writeDirect(fileLine(priority, escaped(line)));  // after what waits in the ring
    }
    if (stored == Stored::Full)
        ring->unreported.store(ring->unreported.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    wakeIfDue(*ring, *file);
    ring->busy.store(false, std::memory_order_release);
    return true;
}

// The usual line, on the caller's own arguments, walked once: false, with nothing stored, sends
// it the slow way (a thread's first line, one that goes formatted, no file).
bool bufferFast(DebugLog::Priority priority, const char* format, va_list args)
{
    LineRing* ring = t_ring;
    if (!ring)
        return false;
    ring->busy.store(true, std::memory_order_relaxed);
    lightFence(asymmetric());
    if (g_hot.route.load(std::memory_order_relaxed) != kRouteFile) {
        ring->busy.store(false, std::memory_order_release);
        return false;
    }
    const Stored stored = storeLine(*ring, priority, format, args);
    const bool done = stored == Stored::Yes || stored == Stored::Full;
    if (stored == Stored::Full)
        ring->unreported.store(ring->unreported.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    if (done)
        wakeIfDue(*ring, *g_hot.writer.load(std::memory_order_acquire));
    ring->busy.store(false, std::memory_order_release);
    return done;
}

// True when the line is done with; false asks for the arguments again, for emitAgain.
bool emit(DebugLog::Priority priority, const char* format, va_list args)
{
    if (static_cast<int>(priority) < g_hot.minimum.load(std::memory_order_relaxed))
        return true;
    return static_cast<int>(priority) < g_hot.terminal.load(std::memory_order_relaxed) && bufferFast(priority, format, args);
}

void emitAgain(DebugLog::Priority priority, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
void emitAgain(DebugLog::Priority priority, const char* format, va_list args)
{
    LogState& s = state();
    bool onTerminal = false;
    if (g_hot.route.load(std::memory_order_acquire) == kRouteFile) {
        if (static_cast<int>(priority) >= g_hot.terminal.load(std::memory_order_relaxed)) {
            va_list copy;
            va_copy(copy, args);
            writeTerminal(priority, formatNow(format, copy));
            va_end(copy);
            onTerminal = true;
        }
        if (bufferLine(priority, format, args))
            return;
    }
    const std::string line = formatNow(format, args);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.sink) {
        s.sink(priority, line);
        return;
    }
    if (s.file) {  // a thread past its end, or the file opened meanwhile
        s.file->writeDirect(fileLine(priority, line));
        if (priority < static_cast<DebugLog::Priority>(g_hot.terminal.load(std::memory_order_relaxed)))
            return;
    }
    if (!onTerminal)
        writeTerminal(priority, line);
}

// One line: the fast walk first; a line it cannot take walks a copy of the arguments again.
void logLine(DebugLog::Priority priority, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
void logLine(DebugLog::Priority priority, const char* format, va_list args)
{
    va_list again;
    va_copy(again, args);
    if (!emit(priority, format, args))
        emitAgain(priority, format, again);
    va_end(again);
}

void updateRoute(LogState& s)
{
    g_hot.route.store(s.sink ? kRouteSink : s.file ? kRouteFile : kRouteTerminal, std::memory_order_seq_cst);
}

// Once the route has left the file: every caller that still saw it has committed its line.
void waitForCallers(LogState& s)
{
    for (;;) {
        bool busy = false;
        {
            std::lock_guard<std::mutex> lock(s.ringsMutex);
            for (const auto& ring : s.rings)
                busy = busy || ring->busy.load(std::memory_order_acquire);
        }
        if (!busy)
            return;
        std::this_thread::yield();
    }
}

}  // namespace

void DebugLog::print(Priority priority, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(priority, format, args);
    va_end(args);
}

void DebugLog::debug(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(Priority::Debug, format, args);
    va_end(args);
}

void DebugLog::info(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(Priority::Info, format, args);
    va_end(args);
}

void DebugLog::warn(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(Priority::Warn, format, args);
    va_end(args);
}

void DebugLog::error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(Priority::Error, format, args);
    va_end(args);
}

void DebugLog::setSink(Sink sink)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file)
        s.file->flush();  // what was logged before goes where it was meant to
    s.sink = std::move(sink);
    updateRoute(s);
}

void DebugLog::setMinimumPriority(Priority priority) { g_hot.minimum = static_cast<int>(priority); }

bool DebugLog::enabled(Priority priority) { return static_cast<int>(priority) >= g_hot.minimum.load(std::memory_order_relaxed); }

bool DebugLog::openFile(const std::string& path, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        error = "cannot write the log " + path + ": " + std::strerror(errno);
        return false;
    }
    closeFile();  // an earlier file gets what waits for it
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file = std::make_unique<LogFile>(file);
    g_hot.writer.store(s.file.get(), std::memory_order_release);
    updateRoute(s);
    if (!s.exitHook) {
        s.exitHook = true;
        std::atexit([] { DebugLog::closeFile(); });
    }
    return true;
}

void DebugLog::closeFile()
{
    LogState& s = state();
    std::unique_ptr<LogFile> old;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.file)
            return;
        old = std::move(s.file);
        updateRoute(s);
        heavyFence(asymmetric());
        waitForCallers(s);
        g_hot.writer.store(nullptr, std::memory_order_release);
    }
    old.reset();  // the writer's last turn drains every ring
}

void DebugLog::flushFile()
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file)
        s.file->flush();
}

void DebugLog::setTerminalPriority(Priority priority) { g_hot.terminal = static_cast<int>(priority); }

void DebugLog::setThreadBufferBytes(size_t bytes) { state().ringBytes = std::bit_ceil(std::clamp<size_t>(bytes, 256, size_t(1) << 30)); }

void DebugLog::holdWriter(bool hold)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file)
        s.file->hold(hold);
}

const char* DebugLog::name(Priority priority)
{
    switch (priority) {
    case Priority::Debug: return "debug";
    case Priority::Info: return "info";
    case Priority::Warn: return "warn";
    case Priority::Error: return "error";
    }
    return "?";
}

LogCapture::LogCapture()
{
    DebugLog::setSink([this](DebugLog::Priority, const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() { DebugLog::setSink(nullptr); }

bool LogCapture::contains(const std::string& fragment) const
{
    for (const auto& line : m_lines)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::hasLine(const std::string& line) const
{
    for (const auto& l : m_lines)
        if (l == line)
            return true;
    return false;
}

}  // namespace platform
