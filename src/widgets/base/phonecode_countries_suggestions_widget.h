#pragma once

#include "data/models/remote/country_remote_model.h"

#include <QFrame>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;
class NoResultFoundWidget;
class QVBoxLayout;
class VDDropDownTile;
namespace textfields {
class VDTextField;
}

// The phone-code field's floating list of countries: a search box over the countries whose
// name or code matches, moved through with the arrow keys, chosen with Enter or a click;
// Escape and a click outside close it with the field's own country.
class PhonecodeCountriesSuggestionsWidget final : public QFrame {
    Q_OBJECT
public:
    enum class View { loading, failed, list };

    // `close` is the field's close operation; `fallback` the field's country.
    PhonecodeCountriesSuggestionsWidget(QWidget *field, std::function<void(std::optional<CountryRemoteModel>)> close,
                                        std::optional<CountryRemoteModel> fallback, QWidget *overlay);
    ~PhonecodeCountriesSuggestionsWidget() override;

    [[nodiscard]] View view() const { return m_view; }
    // The failed view's text for a failed load: the connection sentence only for a lost connection.
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);
    [[nodiscard]] textfields::VDTextField *searchField() const { return m_search; }
    [[nodiscard]] const QList<CountryRemoteModel> &filtered() const { return m_filtered; }
    [[nodiscard]] std::optional<int> focusedIndex() const { return m_focusedIndex; }
    [[nodiscard]] bool opensAbove() const { return m_above; }
    [[nodiscard]] VDDropDownTile *row(int index) const;

    void handleArrowUp();
    void handleArrowDown();
    void handleArrowEnter();
    void retry();
    // Re-places the list beside the field (the field moved or the window changed size).
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCountriesSettled();
    void showView(View view);
    void rebuildList();
    void setFocusedIndex(std::optional<int> index);

    QPointer<QWidget> m_field;
    std::function<void(std::optional<CountryRemoteModel>)> m_close;
    std::optional<CountryRemoteModel> m_fallback;
    View m_view = View::loading;
    QStackedLayout *m_stack;
    QWidget *m_loading;
    QWidget *m_failed;
    NoResultFoundWidget *m_failedMessage;
    QWidget *m_listPage;
    textfields::VDTextField *m_search;
    QScrollArea *m_scroll;
    QVBoxLayout *m_rows;
    QList<CountryRemoteModel> m_countries;
    QList<CountryRemoteModel> m_filtered;
    QList<VDDropDownTile *> m_tiles;
    std::optional<int> m_focusedIndex;
    bool m_above = false;
    bool m_closing = false;
};
