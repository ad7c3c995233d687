#pragma once

#include "functions/folded_title_search.h"
#include "widgets/search_bar/vd_search_suggestion_hits.h"

#include <QBindable>
#include <QPointer>
#include <QPropertyNotifier>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;
class VDDropDownTile;
struct VDDropDownTileDataEntity;
class VDPopupBox;
class VDSearchBarFiltersButton;
class VDSearchBarFiltersPanel;
namespace textfields {
class VDTextField;
}

// The content of the filter panel, given the panel and the action that closes it.
using VDFiltersBuilder = std::function<QWidget *(QWidget *parent, std::function<void()> close)>;

struct VDInPageSearchBarOptions {
    QString label;                      // completes the placeholder: "Search " + label
    QPointer<QWidget> parentFocusScope; // takes the focus whenever the field lets it go
    VDFiltersBuilder filtersBuilder;
    int width = 280;
    std::function<void(std::function<void()> hide)> onRegisterHide;
    QList<VDSearchSuggestion> suggestions;
    bool filtersActive = false;
    // Whether the field shows a filters button at all.
    bool showFiltersButton = true;
    // Makes the filters button in place of the kit's own, given the action that opens the panel.
    std::function<QWidget *(std::function<void()> open, QWidget *parent)> filtersButtonFactory;
    int filtersMinWidth = 260;
    int filtersMaxWidth = 360;
    qreal filtersWidthFactor = 0.3;
    std::function<void(const QVariant &value)> onSelected;
    // The rows for the trimmed query, in place of matching `suggestions` by their titles.
    std::function<VDSearchSuggestionHits(const QString &query)> suggestionsFor;
    // Components at a row's end (made afresh for each row, owned by it).
    std::function<QWidget *(const VDSearchSuggestion &suggestion, QWidget *row)> rowSuffix;
    // Components after the search icon and before the filters button; the bar takes them over.
    QList<QWidget *> leadingWidgets;
    QList<QWidget *> trailingWidgets;
};

// The search bar of a list page's header: the field writes the page's search text, as typed,
// 300 ms after the last keystroke (an emptied field writes no text, at once) and follows it when something else changes
// it; a list of suggestions under the field is walked with the arrow keys; the filters button slides a filter panel in
// from the window's side (below the notifications).
class VDInPageSearchBarWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int debounceMs = 300;
    static constexpr int panelInMs = 200;
    static constexpr int panelOutMs = 140;

    // pageSearchText: the page's search text (its filters controller's field).
    VDInPageSearchBarWidget(QBindable<std::optional<QString>> pageSearchText, VDInPageSearchBarOptions options,
                            QWidget *parent = nullptr);
    ~VDInPageSearchBarWidget() override;

    // Each change of the flag puts the focus into the field (the page's search shortcut).
    void setFocusSignal(QBindable<bool> focusSignal);
    void setSuggestions(const QList<VDSearchSuggestion> &suggestions);
    void setFiltersActive(bool active);

    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] VDPopupBox *suggestionList() const;
    [[nodiscard]] bool isListShown() const;
    [[nodiscard]] std::optional<int> focusedIndex() const { return m_focusedIndex; }
    [[nodiscard]] int totalLength() const { return m_totalLength; }
    [[nodiscard]] QList<VDDropDownTile *> tiles() const;
    [[nodiscard]] bool isDebouncePending() const;
    [[nodiscard]] QWidget *filtersButton() const;
    [[nodiscard]] QWidget *filtersPanel() const;
    [[nodiscard]] int panelWidth() const { return m_panelWidth; }
    // The suggestion list's height limit in a window of that height.
    [[nodiscard]] static int listMaxHeight(int windowHeight);
    // The panel's width in a window of that width.
    [[nodiscard]] int panelWidthFor(int windowWidth) const;

    void showFilters();
    void hideFilters();
    void showSuggestions();
    void hideSuggestions();
    // Builds the open list's rows again (the rows' source changed).
    void refreshSuggestions() { rebuildRows(); }
    // The row at `index` is highlighted now; none: no row is.
    Q_SIGNAL void rowHighlighted(std::optional<int> index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFieldText(const QString &text);
    void onPageText();
    void rebuildRows();
    // The rows of the matches [from, to), for the open list.
    [[nodiscard]] QList<QWidget *> makeRows(int from, int to);
    // What the row of the match at `index` shows and does.
    [[nodiscard]] VDDropDownTileDataEntity rowEntity(int index);
    // Adds the next rows to the open list until the row at `index` is there, a batch at least.
    void buildRowsThrough(int index);
    void setFocusedIndex(std::optional<int> index);
    // By value: the rows it rebuilds may hold the suggestion.
    void choose(VDSearchSuggestion suggestion);
    void giveFocusBack();

    QBindable<std::optional<QString>> m_pageText;
    QPropertyNotifier m_pageNotifier;
    QBindable<bool> m_focusSignal;
    QPropertyNotifier m_focusNotifier;
    VDInPageSearchBarOptions m_options;
    textfields::VDTextField *m_field = nullptr;
    VDSearchBarFiltersButton *m_filtersButton = nullptr;
    QWidget *m_customFiltersButton = nullptr;
    QTimer *m_debounce = nullptr;
    std::optional<QString> m_searchText;
    std::optional<int> m_focusedIndex;
    int m_totalLength = 0;
    VDSearchSuggestionHits m_matches;
    // The suggestions' titles as the keystrokes match them (without suggestionsFor).
    FoldedTitleSearch m_titleSearch;
    // The query the open list's rows were made for; rows are made a batch at a time, as the list
    // scrolls or the highlight moves towards its end.
    QString m_rowsQuery;
    std::optional<VDSearchSuggestion> m_current;
    bool m_keyboardMove = false;
    bool m_pointerOverList = false;
    bool m_tappedInList = false;
    QPointer<VDPopupBox> m_list;
    QPointer<VDSearchBarFiltersPanel> m_panel;
    int m_panelWidth = 0;
};
