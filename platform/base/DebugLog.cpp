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
#include <thread>
#include <vector>

namespace platform {

namespace {

constexpr size_t kRingBytes = size_t(1) << 20;          // a lobby burst's lines fit whole
constexpr auto kWriterPause = std::chrono::milliseconds(20);  // while lines flow; idle, it sleeps until woken
constexpr size_t kWriteChunk = 64 * 1024;
constexpr size_t kFormatShapes = 64;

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

// --- one thread's lines waiting for the writer

// A record: this head, then the arguments in the format's order, texts as a length and bytes.
struct RecordHead {
    uint32_t bytes;      // the whole record
    uint8_t priority;
    uint8_t dropped;     // not a line: the count of lines dropped before the next one
    uint16_t unused;
    const char* format;  // a literal: it outlives the record
    int64_t seconds;
};

// One producer (the owning thread), one consumer (the writer, under the rings' lock).
class LineRing {
public:
    explicit LineRing(size_t bytes) : m_limit(bytes), m_bytes(new char[bytes]), m_size(bytes) {}

    // --- the owning thread
    bool begin()
    {
        m_cursor = m_published + sizeof(RecordHead);
        return fits(0);
    }
    bool put(const void* data, size_t n)
    {
        if (!fits(n))
            return false;
        copyIn(m_cursor, data, n);
        m_cursor += n;
        return true;
    }
    void commit(RecordHead head)
    {
        head.bytes = static_cast<uint32_t>(m_cursor - m_published);
        copyIn(m_published, &head, sizeof head);
        m_published = m_cursor;
        m_head.store(m_published, std::memory_order_release);
    }
    bool overHalf()  // reads the writer's tail only when the last one seen says so
    {
        if (m_published - (m_limit - m_size) <= m_size / 2)
            return false;
        m_limit = m_tail.load(std::memory_order_acquire) + m_size;
        return m_published - (m_limit - m_size) > m_size / 2;
    }
    size_t capacity() const { return m_size; }

    // --- the writer
    bool empty() const { return m_tail.load(std::memory_order_relaxed) == m_head.load(std::memory_order_acquire); }
    template <typename Each>
    size_t drain(std::string& scratch, Each&& each)
    {
        uint64_t tail = m_tail.load(std::memory_order_relaxed);
        const uint64_t head = m_head.load(std::memory_order_acquire);
        size_t count = 0;
        while (tail < head) {
            RecordHead record;
            copyOut(tail, &record, sizeof record);
            scratch.resize(record.bytes - sizeof record);
            copyOut(tail + sizeof record, scratch.data(), scratch.size());
            each(record, scratch);
            tail += record.bytes;
            m_tail.store(tail, std::memory_order_release);
            ++count;
        }
        return count;
    }

    // the owner's line of the cache; the writer's tail sits on a line of its own
    alignas(64) std::atomic<bool> busy{false};  // the owner is between its look at the route and its commit
    std::atomic<bool> nudged{false};            // the writer was woken for this buffer and has not drained it yet
    std::atomic<uint64_t> unreported{0};        // lines dropped since the last count record
    std::atomic<bool> abandoned{false};         // the owner has ended: freed once drained

private:
    bool fits(size_t n)
    {
        if (m_cursor + n <= m_limit)
            return true;
        m_limit = m_tail.load(std::memory_order_acquire) + m_size;
        return m_cursor + n <= m_limit;
    }
    void copyIn(uint64_t at, const void* data, size_t n)
    {
        const size_t offset = at & (m_size - 1);
        if (offset + n <= m_size) {
            std::memcpy(m_bytes.get() + offset, data, n);
            return;
        }
        const size_t first = std::min(n, m_size - offset);
        std::memcpy(m_bytes.get() + offset, data, first);
        std::memcpy(m_bytes.get(), static_cast<const char*>(data) + first, n - first);
    }
    void copyOut(uint64_t at, void* data, size_t n) const
    {
        const size_t offset = at & (m_size - 1);
        const size_t first = std::min(n, m_size - offset);
        std::memcpy(data, m_bytes.get() + offset, first);
        std::memcpy(static_cast<char*>(data) + first, m_bytes.get(), n - first);
    }

    std::atomic<uint64_t> m_head{0};
    uint64_t m_published = 0;
    uint64_t m_limit;  // the tail last seen, plus the size
    uint64_t m_cursor = 0;
    std::unique_ptr<char[]> m_bytes;
    size_t m_size;
    alignas(64) std::atomic<uint64_t> m_tail{0};
};

// A format's conversions, kept by each thread so that a format is read once, not once a line.
// Only plain ones: a star or a text's precision needs the walk, line by line.
struct FormatShape {
    static constexpr uint8_t kWalk = 0xFF;  // the format is walked each time
    const char* format = nullptr;
    uint8_t count = 0;
    ArgKind kinds[8] = {};
};

thread_local FormatShape t_shapes[kFormatShapes];

FormatShape shapeOf(const char* format)
{
    FormatShape shape;
    shape.format = format;
    for (const char* p = format; (p = std::strchr(p, '%'));) {
        const Conversion c = parseConversion(p);
        p = c.end;
        if (c.literal)
            continue;
        if (c.stars || c.precision >= 0 || shape.count == sizeof shape.kinds) {
            shape.count = FormatShape::kWalk;
            return shape;
        }
        shape.kinds[shape.count++] = c.kind;
    }
    return shape;
}

// Copies one line's arguments into the ring; false when they do not fit.
bool captureArguments(LineRing& ring, const char* format, va_list args)
{
    auto value = [&](auto v) { return ring.put(&v, sizeof v); };
    auto one = [&](ArgKind kind, int precision) {
        switch (kind) {
        case ArgKind::Int: return value(va_arg(args, int));
        case ArgKind::Long: return value(va_arg(args, long));
        case ArgKind::LongLong: return value(va_arg(args, long long));
        case ArgKind::IntMax: return value(va_arg(args, intmax_t));
        case ArgKind::Size: return value(va_arg(args, size_t));
        case ArgKind::PtrDiff: return value(va_arg(args, ptrdiff_t));
        case ArgKind::Double: return value(va_arg(args, double));
        case ArgKind::LongDouble: return value(va_arg(args, long double));
        case ArgKind::Pointer: return value(va_arg(args, void*));
        case ArgKind::Count: (void)va_arg(args, void*); return true;  // never written through
        case ArgKind::Text: {
            const char* text = va_arg(args, const char*);
            if (!text)
                text = "(null)";
            // a precision may bound a text that has no end of its own
            const size_t n = precision >= 0 ? strnlen(text, static_cast<size_t>(precision)) : std::strlen(text);
            return n < ring.capacity() && value(static_cast<uint32_t>(n)) && ring.put(text, n);
        }
        case ArgKind::WideText: {
            const wchar_t* text = va_arg(args, const wchar_t*);
            if (!text)
                text = L"(null)";
            const size_t n = precision >= 0 ? wcsnlen(text, static_cast<size_t>(precision)) : std::wcslen(text);
            return n < ring.capacity() / sizeof(wchar_t) && value(static_cast<uint32_t>(n)) &&
                   ring.put(text, n * sizeof(wchar_t));
        }
        }
        return false;
    };

    const auto key = reinterpret_cast<uintptr_t>(format);
    FormatShape& shape = t_shapes[(key ^ (key >> 6)) % kFormatShapes];
    if (shape.format != format)
        shape = shapeOf(format);
    if (shape.count != FormatShape::kWalk) {
        for (uint8_t i = 0; i < shape.count; ++i)
            if (!one(shape.kinds[i], -1))
                return false;
        return true;
    }
    for (const char* p = format; (p = std::strchr(p, '%'));) {
        const Conversion c = parseConversion(p);
        p = c.end;
        if (c.literal)
            continue;
        int precision = c.precision;
        for (int i = 0; i < c.stars; ++i) {
            const int star = va_arg(args, int);
            if (!value(star))
                return false;
            if (c.starPrecision && i == c.stars - 1)
                precision = star;
        }
        if (!one(c.kind, precision))
            return false;
    }
    return true;
}

// The bytes a line's record takes: only asked when it did not fit.
size_t recordBytes(const char* format, va_list args)
{
    size_t bytes = sizeof(RecordHead);
    for (const char* p = format; (p = std::strchr(p, '%'));) {
        const Conversion c = parseConversion(p);
        p = c.end;
        if (c.literal)
            continue;
        int precision = c.precision;
        for (int i = 0; i < c.stars; ++i) {
            const int star = va_arg(args, int);
            bytes += sizeof star;
            if (c.starPrecision && i == c.stars - 1)
                precision = star;
        }
        auto skip = [&](auto v) { bytes += sizeof v; };
        switch (c.kind) {
        case ArgKind::Int: skip(va_arg(args, int)); break;
        case ArgKind::Long: skip(va_arg(args, long)); break;
        case ArgKind::LongLong: skip(va_arg(args, long long)); break;
        case ArgKind::IntMax: skip(va_arg(args, intmax_t)); break;
        case ArgKind::Size: skip(va_arg(args, size_t)); break;
        case ArgKind::PtrDiff: skip(va_arg(args, ptrdiff_t)); break;
        case ArgKind::Double: skip(va_arg(args, double)); break;
        case ArgKind::LongDouble: skip(va_arg(args, long double)); break;
        case ArgKind::Pointer: skip(va_arg(args, void*)); break;
        case ArgKind::Count: (void)va_arg(args, void*); break;
        case ArgKind::Text: {
            const char* text = va_arg(args, const char*);
            text = text ? text : "(null)";
            bytes += sizeof(uint32_t) +
                     (precision >= 0 ? strnlen(text, static_cast<size_t>(precision)) : std::strlen(text));
            break;
        }
        case ArgKind::WideText: {
            const wchar_t* text = va_arg(args, const wchar_t*);
            text = text ? text : L"(null)";
            bytes += sizeof(uint32_t) +
                     sizeof(wchar_t) * (precision >= 0 ? wcsnlen(text, static_cast<size_t>(precision)) : std::wcslen(text));
            break;
        }
        }
    }
    return bytes;
}

// --- formatting, on the writer or at once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"  // one conversion of a checked literal at a time
template <typename T>
void appendConversion(std::string& out, const char* spec, const int* stars, int starCount, T value)
{
    auto print = [&](char* to, size_t room) {
        switch (starCount) {
        case 0: return std::snprintf(to, room, spec, value);
        case 1: return std::snprintf(to, room, spec, stars[0], value);
        default: return std::snprintf(to, room, spec, stars[0], stars[1], value);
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

// Reads the arguments back in the order they were stored; a short record reads zeros.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::string& bytes) : m_bytes(bytes) {}
    template <typename T>
    T get()
    {
        T value{};
        if (m_at + sizeof value <= m_bytes.size())
            std::memcpy(&value, m_bytes.data() + m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    std::string text(size_t n)
    {
        std::string value = m_at + n <= m_bytes.size() ? m_bytes.substr(m_at, n) : std::string();
        m_at += n;
        return value;
    }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

void formatRecord(const char* format, const std::string& arguments, std::string& line)
{
    ArgumentReader in(arguments);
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
        char small[64];
        std::string large;
        const size_t specLength = static_cast<size_t>(c.end - percent);
        const char* spec = small;
        if (specLength < sizeof small) {
            std::memcpy(small, percent, specLength);
            small[specLength] = '\0';
        } else {
            large.assign(percent, specLength);
            spec = large.c_str();
        }
        auto add = [&](auto value) { appendConversion(line, spec, stars, c.stars, value); };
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
        case ArgKind::Text: {
            const std::string text = in.text(in.get<uint32_t>());
            if (specLength == 2)
                line += text;  // a bare %s, the usual one
            else
                add(text.c_str());
            break;
        }
        case ArgKind::WideText: {
            const std::string bytes = in.text(in.get<uint32_t>() * sizeof(wchar_t));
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

std::string formatNow(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string formatNow(const char* format, va_list args)
{
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    std::string line;
    if (static_cast<size_t>(n) < sizeof small) {
        line.assign(small, static_cast<size_t>(n));
    } else {
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(n));
    }
    std::string escaped;
    escaped.reserve(line.size());
    appendEscaped(escaped, line.data(), line.size());
    return escaped;
}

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

int64_t nowSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);  // a stamp to the second: the cheap clock will do
    return now.tv_sec;
}

// --- the file's writer: drains every thread's ring on a thread of its own

class LogFile;

struct LogState {
    std::mutex mutex;  // the sink, the file's opening and closing
    DebugLog::Sink sink;
    std::atomic<int> minimum{static_cast<int>(DebugLog::Priority::Debug)};
    std::atomic<int> terminal{static_cast<int>(DebugLog::Priority::Info)};
    std::atomic<int> route{kRouteTerminal};
    std::unique_ptr<LogFile> file;
    std::atomic<LogFile*> writer{nullptr};  // the file, for callers inside a ring's busy span
    std::atomic<size_t> ringBytes{kRingBytes};
    bool exitHook = false;
    const bool asymmetric = fencesAsymmetric();  // chosen before any line is buffered

    std::mutex ringsMutex;  // the list, and the writer's turn at the rings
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
            m_idle.store(false, std::memory_order_relaxed);
        }
        m_wake.notify_one();
    }
    bool idle() const { return m_idle.load(std::memory_order_relaxed); }  // after the caller's light fence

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
        std::string scratch;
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
                m_idle.store(true, std::memory_order_relaxed);
                lock.unlock();
                heavyFence(s.asymmetric);
                const bool pending = anyPending(s);
                lock.lock();
                if (pending)
                    m_idle.store(false, std::memory_order_relaxed);
                else
                    m_wake.wait(lock, asked);
                m_idle.store(false, std::memory_order_relaxed);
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

            wrote = drainAll(s, text, scratch, stop) > 0;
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

    size_t drainAll(LogState& s, std::string& text, std::string& scratch, bool last)
    {
        size_t count = 0;
        std::lock_guard<std::mutex> rings(s.ringsMutex);
        for (auto it = s.rings.begin(); it != s.rings.end();) {
            LineRing& ring = **it;
            ring.nudged.store(false, std::memory_order_relaxed);
            count += ring.drain(scratch, [&](const RecordHead& record, const std::string& arguments) {
                appendLine(text, record, arguments);
                if (text.size() >= kWriteChunk) {
                    std::fwrite(text.data(), 1, text.size(), m_file);
                    text.clear();
                }
            });
            if (last) {
                // drops with no line after them to carry the count
                if (const uint64_t dropped = ring.unreported.exchange(0)) {
                    RecordHead record{};
                    record.priority = static_cast<uint8_t>(DebugLog::Priority::Warn);
                    record.dropped = 1;
                    record.seconds = nowSeconds();
                    appendLine(text, record, std::string(reinterpret_cast<const char*>(&dropped), sizeof dropped));
                }
            }
            if (ring.abandoned.load(std::memory_order_acquire) && ring.empty())
                it = s.rings.erase(it);
            else
                ++it;
        }
        return count;
    }

    void appendLine(std::string& text, const RecordHead& record, const std::string& arguments)
    {
        if (record.seconds != m_stampSeconds) {
            m_stampSeconds = record.seconds;
            const std::time_t seconds = static_cast<std::time_t>(record.seconds);
            std::tm local{};
            localtime_r(&seconds, &local);
            std::strftime(m_stamp, sizeof m_stamp, "%Y-%m-%d %H:%M:%S", &local);
        }
        text += m_stamp;
        text += " [";
        text += DebugLog::name(static_cast<DebugLog::Priority>(record.priority));
        text += "] ";
        m_line.clear();
        if (record.dropped) {
            uint64_t count = 0;
            std::memcpy(&count, arguments.data(), std::min(arguments.size(), sizeof count));
            m_line = "DebugLog: " + std::to_string(count) + " lines dropped: they came faster than the log is written";
        } else {
            formatRecord(record.format, arguments, m_line);
        }
        appendEscaped(text, m_line.data(), m_line.size());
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
    std::atomic<bool> m_idle{false};
    // the writer's own
    int64_t m_stampSeconds = -1;
    char m_stamp[32] = {};
    std::string m_line;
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

void wakeIfDue(LogState& s, LineRing& ring, LogFile& file)
{
    lightFence(s.asymmetric);  // the line committed before the writer's idle flag is read
    if (file.idle()) {
        file.wake();
    } else if (!ring.nudged.load(std::memory_order_relaxed) && ring.overHalf()) {
        ring.nudged.store(true, std::memory_order_relaxed);
        file.wake();
    }
}

// The file's way: false when the file was closed meanwhile and the line must go another way.
bool bufferLine(DebugLog::Priority priority, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
bool bufferLine(DebugLog::Priority priority, const char* format, va_list args)
{
    LogState& s = state();
    LineRing* ring = threadRing();
    if (!ring)
        return false;
    ring->busy.store(true, std::memory_order_relaxed);  // closeFile waits on it
    lightFence(s.asymmetric);                           // before the route's second look
    if (s.route.load(std::memory_order_relaxed) != kRouteFile) {
        ring->busy.store(false, std::memory_order_release);
        return false;
    }
    LogFile* file = s.writer.load(std::memory_order_acquire);
    const int64_t seconds = nowSeconds();

    RecordHead record{};
    record.priority = static_cast<uint8_t>(priority);
    record.seconds = seconds;
    bool stored = true;
    if (const uint64_t dropped = ring->unreported.load(std::memory_order_relaxed)) {
        RecordHead note = record;
        note.priority = static_cast<uint8_t>(DebugLog::Priority::Warn);
        note.dropped = 1;
        stored = ring->begin() && ring->put(&dropped, sizeof dropped);
        if (stored) {
            ring->commit(note);
            ring->unreported.store(0, std::memory_order_relaxed);
        }
    }
    if (stored) {
        va_list copy;
        va_copy(copy, args);
        record.format = format;
        stored = ring->begin() && captureArguments(*ring, format, copy);
        va_end(copy);
        if (stored)
            ring->commit(record);
    }
    if (!stored) {
        va_list copy;
        va_copy(copy, args);
        const bool tooLong = recordBytes(format, copy) > ring->capacity() / 2;
        va_end(copy);
        if (tooLong)
            file->writeDirect(fileLine(priority, formatNow(format, args)));  // after what waits in the ring
        else
            ring->unreported.store(ring->unreported.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    wakeIfDue(s, *ring, *file);
    ring->busy.store(false, std::memory_order_release);
    return true;
}

// The common case, on the caller's own arguments: false, with nothing taken, sends the line the
// slow way (a first line, drops to report, a full ring, no file).
bool bufferFast(DebugLog::Priority priority, const char* format, va_list args)
{
    LogState& s = state();
    LineRing* ring = t_ring;
    if (!ring || ring->unreported.load(std::memory_order_relaxed))
        return false;
    ring->busy.store(true, std::memory_order_relaxed);
    lightFence(s.asymmetric);
    if (s.route.load(std::memory_order_relaxed) != kRouteFile) {
        ring->busy.store(false, std::memory_order_release);
        return false;
    }
    RecordHead record{};
    record.priority = static_cast<uint8_t>(priority);
    record.seconds = nowSeconds();
    record.format = format;
    const bool stored = ring->begin() && captureArguments(*ring, format, args);
    if (stored) {
        ring->commit(record);
        wakeIfDue(s, *ring, *s.writer.load(std::memory_order_acquire));
    }
    ring->busy.store(false, std::memory_order_release);
    return stored;
}

// True when the line is done with; false asks for the arguments again, for emitAgain.
bool emit(DebugLog::Priority priority, const char* format, va_list args)
{
    LogState& s = state();
    if (static_cast<int>(priority) < s.minimum.load(std::memory_order_relaxed))
        return true;
    return static_cast<int>(priority) < s.terminal.load(std::memory_order_relaxed) && bufferFast(priority, format, args);
}

void emitAgain(DebugLog::Priority priority, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
void emitAgain(DebugLog::Priority priority, const char* format, va_list args)
{
    LogState& s = state();
    bool onTerminal = false;
    if (s.route.load(std::memory_order_acquire) == kRouteFile) {
        if (static_cast<int>(priority) >= s.terminal.load(std::memory_order_relaxed)) {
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
        if (priority < static_cast<DebugLog::Priority>(s.terminal.load(std::memory_order_relaxed)))
            return;
    }
    if (!onTerminal)
        writeTerminal(priority, line);
}

void updateRoute(LogState& s)
{
    s.route.store(s.sink ? kRouteSink : s.file ? kRouteFile : kRouteTerminal, std::memory_order_seq_cst);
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
    const bool done = emit(priority, format, args);
    va_end(args);
    if (done)
        return;
    va_start(args, format);  // the first walk took them: walk afresh
    emitAgain(priority, format, args);
    va_end(args);
}

void DebugLog::debug(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool done = emit(Priority::Debug, format, args);
    va_end(args);
    if (done)
        return;
    va_start(args, format);  // the first walk took them: walk afresh
    emitAgain(Priority::Debug, format, args);
    va_end(args);
}

void DebugLog::info(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool done = emit(Priority::Info, format, args);
    va_end(args);
    if (done)
        return;
    va_start(args, format);  // the first walk took them: walk afresh
    emitAgain(Priority::Info, format, args);
    va_end(args);
}

void DebugLog::warn(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool done = emit(Priority::Warn, format, args);
    va_end(args);
    if (done)
        return;
    va_start(args, format);  // the first walk took them: walk afresh
    emitAgain(Priority::Warn, format, args);
    va_end(args);
}

void DebugLog::error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool done = emit(Priority::Error, format, args);
    va_end(args);
    if (done)
        return;
    va_start(args, format);  // the first walk took them: walk afresh
    emitAgain(Priority::Error, format, args);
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

void DebugLog::setMinimumPriority(Priority priority) { state().minimum = static_cast<int>(priority); }

bool DebugLog::enabled(Priority priority) { return static_cast<int>(priority) >= state().minimum.load(std::memory_order_relaxed); }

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
    s.writer.store(s.file.get(), std::memory_order_release);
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
        heavyFence(s.asymmetric);
        waitForCallers(s);
        s.writer.store(nullptr, std::memory_order_release);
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

void DebugLog::setTerminalPriority(Priority priority) { state().terminal = static_cast<int>(priority); }

void DebugLog::setThreadBufferBytes(size_t bytes) { state().ringBytes = std::bit_ceil(std::max<size_t>(bytes, 256)); }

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
