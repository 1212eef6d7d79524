#include <verandel/platform/NameOrder.hpp>

#include <QLocale>
#include <QString>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <thread>

namespace verandel::platform {
namespace {

// The sort keys of a run of names, one after another in one block of bytes,
// each ended by a zero byte as ICU writes them. A million names take a few
// tens of bytes each this way, where a key object apiece took over a hundred.
struct SortKeys {
    std::vector<char> bytes;
    std::vector<std::uint32_t> starts;
};

// An ICU collator set up as the file manager orders names: case ignored
// (secondary strength, which also equates full-width and plain letters),
// digit runs by value, punctuation counted, text normalised first. These are
// the settings a QCollator with numeric mode and case insensitivity gives.
class NameCollator {
public:
    NameCollator()
    {
        // Without a language of its own a user still gets a real order:
        // "file 2" must come before "file 10".
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        const QByteArray name = locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1();
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open(name.constData(), &status);
        if (U_FAILURE(status)) {
            collator_ = nullptr;
            return;
        }
        ucol_setAttribute(collator_, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(collator_, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        ucol_setAttribute(collator_, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    }

    ~NameCollator()
    {
        if (collator_ != nullptr)
            ucol_close(collator_);
    }

    NameCollator(const NameCollator&) = delete;
    NameCollator& operator=(const NameCollator&) = delete;

    void appendKey(std::string_view name, SortKeys& keys) const
    {
        keys.starts.push_back(std::uint32_t(keys.bytes.size()));
        const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
        if (collator_ == nullptr) {
            // No collation data: case folded, as near the order as can be.
            const QByteArray folded = text.toCaseFolded().toUtf8();
            keys.bytes.insert(keys.bytes.end(), folded.begin(), folded.end());
            keys.bytes.push_back('\0');
            return;
        }
        const auto* characters = reinterpret_cast<const UChar*>(text.utf16());
        const std::size_t at = keys.bytes.size();
        std::size_t room = 16 + std::size_t(text.size()) * 2;
        for (;;) {
            keys.bytes.resize(at + room);
            const int32_t length = ucol_getSortKey(collator_, characters, int32_t(text.size()),
                                                   reinterpret_cast<uint8_t*>(keys.bytes.data() + at), int32_t(room));
            if (std::size_t(length) <= room) {
                keys.bytes.resize(at + std::size_t(length));
                return;
            }
            room = std::size_t(length);
        }
    }

private:
    UCollator* collator_ = nullptr;
};

// The keys of `names[begin, end)`, with a collator of their own: an ICU
// collator is not shared between threads.
template <typename Names>
void makeKeys(const Names& names, std::size_t begin, std::size_t end, SortKeys& keys)
{
    const NameCollator collator;
    keys.starts.reserve(end - begin);
    std::size_t characters = 0;
    for (std::size_t i = begin; i < end; ++i)
        characters += names[i].size();
    keys.bytes.reserve(characters + 8 * (end - begin));
    for (std::size_t i = begin; i < end; ++i)
        collator.appendKey(names[i], keys);
}

template <typename Names>
std::vector<std::size_t> orderOf(const Names& names, std::size_t threads)
{
    // Making the keys is most of a large folder's sort: with many names they
    // are made on every core, each thread taking one slice.
    constexpr std::size_t namesPerThread = 5000;
    const std::size_t cores = threads > 0 ? threads : std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    const std::size_t slices = std::clamp<std::size_t>(names.size() / namesPerThread, 1, cores);
    std::vector<SortKeys> sliceKeys(slices);
    const auto bound = [&](std::size_t slice) { return names.size() * slice / slices; };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t slice = 1; slice < slices; ++slice)
            helpers.emplace_back([&, slice] { makeKeys(names, bound(slice), bound(slice + 1), sliceKeys[slice]); });
        makeKeys(names, 0, bound(1), sliceKeys[0]);
    }
    std::vector<const char*> keys;
    keys.reserve(names.size());
    for (SortKeys& slice : sliceKeys) {
        for (const std::uint32_t start : slice.starts)
            keys.push_back(slice.bytes.data() + start);
        slice.starts = {};
    }

    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable without the buffer a stable sort takes: equal keys keep the
    // listing's order by their indices.
    std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        const int compared = std::strcmp(keys[a], keys[b]);
        return compared < 0 || (compared == 0 && a < b);
    });
    return order;
}

} // namespace

std::vector<std::size_t> nameOrder(const std::vector<std::string_view>& names, std::size_t threads)
{
    return orderOf(names, threads);
}

std::vector<std::size_t> nameOrder(const std::vector<std::string>& names, std::size_t threads)
{
    return orderOf(names, threads);
}

} // namespace verandel::platform
