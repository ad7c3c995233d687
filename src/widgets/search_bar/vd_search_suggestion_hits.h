#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

// One suggestion of the in-page search bar: the title shown and matched, the value handed
// to onSelected.
struct VDSearchSuggestion {
    QString title;
    QVariant value;
    bool operator==(const VDSearchSuggestion &) const = default;
};

// The suggestions kept for one query, in order: a list of them, or their count and the maker of
// the one at a place, for a source that keeps its hits itself. The bar reads only the ones its
// rows show, so a keystroke makes no suggestion for a hit out of the list's reach.
class VDSearchSuggestionHits final {
public:
    using Maker = std::function<VDSearchSuggestion(qsizetype index)>;

    VDSearchSuggestionHits() = default;
    VDSearchSuggestionHits(QList<VDSearchSuggestion> list) // NOLINT: a list is its own hits
        : m_list(std::move(list)), m_size(m_list.size())
    {
    }
    // The maker is called with 0 <= index < size and keeps what it reads.
    VDSearchSuggestionHits(qsizetype size, Maker maker) : m_size(size), m_maker(std::move(maker)) {}

    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] bool isEmpty() const { return m_size == 0; }
    [[nodiscard]] VDSearchSuggestion at(qsizetype index) const { return m_maker ? m_maker(index) : m_list.at(index); }

private:
    QList<VDSearchSuggestion> m_list;
    qsizetype m_size = 0;
    Maker m_maker;
};
