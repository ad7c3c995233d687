#pragma once

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QListWidget;
class QToolButton;
namespace textfields {
class VDTextField;
}

// The partner search field: what is typed is trimmed and stripped of accents, shown in the
// suggestions at once and published to the controller's search text after 300 ms of quiet; a
// suggestion (a company name) is published at once. The field takes the controller's text only
// when it was set elsewhere (Reset, a suggestion, the clear button), never rewriting the text
// being typed.
class PartnerLocatorSearchFieldWidget final : public QWidget {
    Q_OBJECT
public:
    PartnerLocatorSearchFieldWidget(QWidget *actions, QWidget *parent = nullptr);
    ~PartnerLocatorSearchFieldWidget() override;

    // The company names the suggestions are taken from, in the list's order.
    void setSuggestions(const QStringList &names);
    void focusField();
    // While held back (the filters panel is open over the page) no suggestion list shows.
    void setSuggestionsHeldBack(bool heldBack);

    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] QListWidget *suggestionList() const;
    // The names the suggestion list shows for a query (a word of the name starts with it).
    [[nodiscard]] static QStringList matchingSuggestions(const QStringList &names, const QString &query);
    // What is published for a typed text: trimmed, accents removed.
    [[nodiscard]] static QString normalised(const QString &text);

    static constexpr int debounceMs = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTyped(const QString &text);
    void publish();
    void showSuggestions();
    void hideSuggestions();
    void select(const QString &name);
    void followController(const QString &published);

    textfields::VDTextField *m_field = nullptr;
    QPointer<QListWidget> m_list;
    QTimer m_debounce;
    QStringList m_names;
    QString m_pending;
    QString m_lastPublished;
    bool m_heldBack = false;
};
