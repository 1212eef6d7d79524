#include <verandel/platform/NameOrder.hpp>

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <thread>

namespace verandel::platform {
namespace {

// QCollator ignores numeric mode for the C locale, so a user without a locale
// gets a real one: "file 2" must always come before "file 10".
QCollator makeCollator()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(false);
    return collator;
}

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The sort keys of `names[begin, end)`, with a collator of their own: a
// QCollator makes its ICU collator on first use, so one is not shared between
// threads.
void makeKeys(const std::vector<std::string_view>& names, std::size_t begin, std::size_t end,
              std::vector<QCollatorSortKey>& keys)
{
    const QCollator collator = makeCollator();
    keys.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        keys.push_back(collator.sortKey(toQString(names[i])));
}

} // namespace

std::vector<std::size_t> nameOrder(const std::vector<std::string_view>& names)
{
    // Making the keys is most of a large folder's sort: with many names they
    // are made on every core, each thread taking one slice.
    constexpr std::size_t namesPerThread = 5000;
    const std::size_t cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    const std::size_t slices = std::clamp<std::size_t>(names.size() / namesPerThread, 1, cores);
    std::vector<std::vector<QCollatorSortKey>> sliceKeys(slices);
    const auto bound = [&](std::size_t slice) { return names.size() * slice / slices; };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t slice = 1; slice < slices; ++slice)
            helpers.emplace_back([&, slice] { makeKeys(names, bound(slice), bound(slice + 1), sliceKeys[slice]); });
        makeKeys(names, 0, bound(1), sliceKeys[0]);
    }
    std::vector<QCollatorSortKey> keys = std::move(sliceKeys[0]);
    for (std::size_t slice = 1; slice < slices; ++slice)
        std::move(sliceKeys[slice].begin(), sliceKeys[slice].end(), std::back_inserter(keys));

    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}

} // namespace verandel::platform
